#include "board/resolution.h"

#include "board/data_manage.h"
#include "engine/application.h"
#include "engine/render/camera.h"

namespace mirvo {
namespace {

/// The camera's size on a screen that is wide enough.
constexpr float kWideScreenSize = 0.9f * Resolution::devWidth;
/// A 9:16 screen shows exactly the width that is needed, and rounding must not decide which side it falls on.
constexpr float kWidthTolerance = 1e-4f;
constexpr float kBoardLift = 0.4f;

}  // namespace

void Resolution::InitScale() {
  sceneSize_ = Camera::Main()->Size();
  FitCamera();
  object->SetPosition({0, kBoardLift - static_cast<float>(DataManage::GribHeight()) * kCellPitch / 2});
}

float Resolution::GetPosY() const { return object->Position().y; }

void Resolution::Update() {
  if (Screen::Aspect() != fittedAspect_) FitCamera();
}

void Resolution::FitCamera() {
  fittedAspect_ = Screen::Aspect();
  const float cameraWidth = 2 * sceneSize_ * fittedAspect_;
  Logger::Info("cameraWidth = {}  devWidth  {}", cameraWidth, devWidth);
  float size = devWidth / (2 * fittedAspect_);
  if (cameraWidth < devWidth - kWidthTolerance) {
    Logger::Info("new orthographicSize = {}", size);
  } else {
    size = std::max(size, kWideScreenSize);
    Logger::Info("new orthographicSize = {}    {}", size, fittedAspect_);
  }
  Camera::Main()->SetSize(size);
}

}  // namespace mirvo

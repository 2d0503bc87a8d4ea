// The script's words for opening and closing a window by its name, as a development tool would, so that a screen
// with no way to it yet can be looked at. Taps still go through hit testing.
#include "driver/script.h"
#include "engine/assets/resources.h"
#include "framework/ui/ui_manager.h"

namespace mirvo {
namespace {

/// The windows that `UIManager` can open: a template "UI/NAME/NAME" in any resource folder.
void AnswerWindowNames(Call& call) {
  Answer names = Answer::array();
  for (const std::string& path : Resources::List("UI", ".xml")) {
    const std::string_view rest = std::string_view(path).substr(3);
    const std::size_t slash = rest.find('/');
    if (slash != std::string_view::npos && rest.substr(slash + 1) == rest.substr(0, slash)) {
      names.push_back(rest.substr(0, slash));
    }
  }
  call.answer["names"] = std::move(names);
}

void Open(Call& call) {
  const std::string name(call.arguments.Word());
  if (!Resources::HasFile(fmt::format("UI/{0}/{0}.xml", name))) throw std::runtime_error("no window " + name);
  if (!UIManager::OpenUIWindow(name)) throw std::runtime_error(name + " is on top already");
  call.driver.RunFrame();
}

void Close(Call& call) {
  const std::string_view name = call.arguments.Word();
  const Ref<UIWindowBase> window = UIManager::GetUI(name);
  if (!window) throw std::runtime_error(fmt::format("{} is not open", name));
  UIManager::CloseUIWindow(window, false);
  call.driver.RunFrame();
}

const bool kCommandsAdded = AddCommands({
    {"window-names", "", AnswerWindowNames},
    {"open", "WINDOW", Open},
    {"close", "WINDOW", Close},
});

}  // namespace
}  // namespace mirvo

#include <filesystem>

#include "bench/bench.h"
#include "driver/board_play.h"
#include "driver/screen.h"
#include "engine/core/strings.h"
#include "framework/app/application_manager.h"
#include "framework/app/game_entry.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "hub/main_scene.h"
#include "profile/user_data.h"
#include "social/facebook_manager.h"

namespace mirvo {
namespace {

/// The hub's pages, by the buttons of its tab bar, and the way home.
constexpr std::array kPages{"ClickShop", "ClickTeam", "ClickLeaderboard", "ClickHome"};
constexpr double kSecondsOnPage = 2, kSecondsInWindow = 1.5;
/// The windows that only a level opens; the others open on the hub.
constexpr std::array kLevelWindows{"BuyMoveWindow",  "BuyPropWindow", "ExitGameLianshengWindow",
                                   "ExitGameWindow", "RePlayWindow",  "ReadyGoWindow",
                                   "TipWinWindow",   "WinWindow"};
constexpr int kLevel = 55;

/// The slowest frame of each part of the tour, and what was going on then. A frame that loads a scene does not count:
/// the transition covers it.
class WorstFrames {
 public:
  explicit WorstFrames(Driver& driver) : driver_(driver), scene_(Scenes::Current()) {
    driver.onFrame = [this](double milliseconds) { Note(milliseconds); };
  }
  WorstFrames(const WorstFrames&) = delete;
  WorstFrames& operator=(const WorstFrames&) = delete;
  ~WorstFrames() { driver_.onFrame = nullptr; }

  struct Frame {
    double milliseconds = 0;
    std::string when;
  };

  /// What the frames from now on belong to: a part of the tour, and what happens in it.
  void Doing(std::string part, std::string activity) {
    if (std::ranges::find(parts_, part, &Part::name) == parts_.end()) parts_.push_back({part});
    part_ = std::move(part);
    activity_ = std::move(activity);
  }
  /// Work done outside a frame, on the game's behalf, which the next frame is charged with.
  void ChargeNextFrame(double milliseconds) { charge_ += milliseconds; }

  void Report(Bench& bench) const {
    Frame worst;
    for (const Part& part : parts_) {
      bench.Report("worst frame, " + part.name, part.worst.milliseconds, "ms");
      fmt::print("    in {}\n", part.worst.when);
      if (part.worst.milliseconds > worst.milliseconds) worst = part.worst;
    }
    bench.Report("frames", static_cast<double>(frames_), "");
    bench.Report("worst frame", worst.milliseconds, "ms", AtMost(8));
    bench.Report("scene loads left out", sceneLoads_, "");
    bench.Report("  the slowest of them", slowestSceneLoad_, "ms");
  }

 private:
  struct Part {
    std::string name;
    Frame worst;
  };

  void Note(double milliseconds) {
    milliseconds += std::exchange(charge_, 0);
    if (const std::string& scene = Scenes::Current(); scene != scene_) {
      scene_ = scene;
      ++sceneLoads_;
      slowestSceneLoad_ = std::max(slowestSceneLoad_, milliseconds);
      return;
    }
    ++frames_;
    Frame& worst = std::ranges::find(parts_, part_, &Part::name)->worst;
    if (milliseconds <= worst.milliseconds) return;
    const std::vector<std::string> windows = OpenWindows();
    worst = {milliseconds,
             fmt::format("{}, on {}{}{}", activity_, scene_, windows.empty() ? "" : " under ", Join(windows, ", "))};
  }

  Driver& driver_;
  std::string scene_;
  std::vector<Part> parts_;
  std::string part_, activity_;
  double charge_ = 0;
  int frames_ = 0, sceneLoads_ = 0;
  double slowestSceneLoad_ = 0;
};

void AwaitHub(Driver& driver) {
  if (!IsHubReady()) GameEntry::ChangeScene(ApplicationManager::LevelScene);
  if (!driver.RunUntil(IsHubReady)) throw std::runtime_error("The hub did not come");
}

void AwaitBoard(Driver& driver) {
  if (!IsBoardReady()) EnterLevel(driver, kLevel);
  if (!driver.RunUntil(IsBoardReady)) throw std::runtime_error("The board did not start");
}

/// The windows of the game: each is a template of its own name in a folder of that name.
std::vector<std::string> WindowNames() {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(Application::ThisDevice().resourceFolders.back() + "/UI")) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory() && name.ends_with("Window") && fs::exists(entry.path() / (name + ".xml"))) {
      names.push_back(name);
    }
  }
  std::ranges::sort(names);
  return names;
}

}  // namespace

MIRVO_BENCHMARK(frames, "A returning player goes through the hub, its pages, a level and every window, drawn") {
  ResetPeakMemory();
  Driver driver({bench.device});
  driver.drawsFrames = true;
  WorstFrames worst(driver);
  RecordManager::SaveRecord(UserData::kTable, MainScene::kConsentDueKey, false);
  UserData::Instance->SetUserLevel(54);
  UserData::Instance->SetTodySignin();

  worst.Doing("hub", "its start");
  AwaitHub(driver);
  driver.RunSeconds(kSecondsOnPage);
  const Vec2 screen = Screen::Size();
  worst.Doing("hub", "scrolling the map");
  driver.Drag(screen * Vec2(0.5f, 0.3f), screen * Vec2(0.5f, 0.8f));
  driver.RunSeconds(1);
  driver.Drag(screen * Vec2(0.5f, 0.8f), screen * Vec2(0.5f, 0.3f));
  driver.RunSeconds(1);
  for (const char* page : kPages) {
    worst.Doing("hub", fmt::format("the tap on {}", page));
    driver.Tap(page);
    driver.RunSeconds(kSecondsOnPage);
  }

  Bot bot;
  worst.Doing("level", fmt::format("entering level {}", kLevel));
  AwaitBoard(driver);
  worst.Doing("level", fmt::format("playing level {}", kLevel));
  PlayLevel(driver, bot);
  worst.Doing("level", fmt::format("the end of level {}", kLevel));
  driver.RunSeconds(3);
  UIManager::CloseAllUI();

  // Each opens by its name, as a button's handler opens it, and the frame after it is charged with the opening. Those
  // that the tour has opened already had their first opening there. The one that offers progress kept in the cloud
  // needs that progress, which it is given here as if it had just been read.
  FacebookManager::Instance->serverFbUser = FaceBookUser{};
  for (const std::string& name : WindowNames()) {
    const bool isLevels = std::ranges::count(kLevelWindows, name) > 0;
    isLevels ? AwaitBoard(driver) : AwaitHub(driver);
    worst.Doing("windows", "the first opening of " + name);
    FrameTimes opening;
    opening.Measure([&] { UIManager::OpenUIWindow(name); });
    worst.ChargeNextFrame(opening.Last());
    driver.RunSeconds(kSecondsInWindow);
    UIManager::CloseAllUI();
  }

  worst.Report(bench);
  // No graphics driver is in this process, and no texture is uploaded: the game's own memory.
  bench.Report("resident at the end", ProcessMemory().resident, "MB");
  bench.Report("resident, its peak", ProcessMemory().peak, "MB", AtMost(150));
}

}  // namespace mirvo

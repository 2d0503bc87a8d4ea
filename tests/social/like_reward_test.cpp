/*
 * Drives the like window in a running game and checks what a like or a plain close leaves behind:
 * boosters, the like flag, the cloud backup, the events written for two local services and the
 * link handed to the device. The tests press through UI commands or straight on the window, wait
 * until it has gone, and then read the results back through the fixture's helpers. Settings and
 * the device's folder and platform are set before the game opens.
 */
#include "social/facebook_like_window.h"

#include <filesystem>

#include "driver/screen.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "services/event_file.h"
#include "services/host_activity.h"
#include "support/social_hub_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LikeRewardTest : public SocialHubTest {
 protected:
  /// The values of one key of a local service's events, of those that name the like or the tutorial's step.
  static std::vector<std::string> Sent(std::string_view file, std::string_view key) {
    std::vector<std::string> sent;
    const std::string lines = Files::Read(EventFile(file).Path()).value_or("");
    for (const std::string_view line : Split(lines, '\n')) {
      // An empty piece is not JSON, and parse would throw on it.
      if (line.empty()) continue;
      const std::string value = nlohmann::json::parse(line).value(key, "");
      // An event without the key reads as an empty string and is dropped here. The prefix catches
      // both "likevt" and "likusr"; everything else is left out, so the tests can compare whole
      // lists in order.
      if (value == "New_53_Finish" || value == "FB_clicklink" || value.starts_with("lik")) sent.push_back(value);
    }
    return sent;
  }
  static std::vector<std::string> Analytics() { return Sent("analytics", "event"); }
  static std::vector<std::string> Attribution() { return Sent("attribution", "token"); }

  static std::vector<int> Boosters() {
    std::vector<int> counts;
    // Id 1 lands at index 0, so a result of 2, 2, 2, 0, 0, 0 means two each of ids 1 to 3.
    for (int id = 1; id <= 6; ++id) counts.push_back(Player().GetUserPropByID(id));
    return counts;
  }

  void OpenWindow() {
    UIManager::OpenUIWindow<FacebookLikeWindow>();
    driver->RunSeconds(0.5);
  }
};

TEST_F(LikeRewardTest, ClosingGrantsNothingAndCountsTheTutorialStepOnce) {
  Open(30);
  // The second round is what shows that the step counts once: sent at each close, it would stand
  // twice in the list.
  for (int time = 0; time < 2; ++time) {
    OpenWindow();
    Do("tap OnClickClose");
    Do("until no-window FacebookLikeWindow");
  }
  EXPECT_THAT(Boosters(), ElementsAre(0, 0, 0, 0, 0, 0));
  EXPECT_FALSE(Player().GetFacebookLike());
  EXPECT_THAT(Analytics(), ElementsAre("New_53_Finish"));
  EXPECT_THAT(Attribution(), IsEmpty());
}

TEST_F(LikeRewardTest, TheLikeGivesTwoOfEachStartingBoosterOnceAndRewritesAHeldBackup) {
  OpenHub(30);
  LogIn("Ann");
  int uploads = 0;
  // Listens before the press, so that the rewrite is heard. The comparison adds 1 for a changed
  // child and 0 for other events.
  const std::int64_t listener = Database().ListenToChildren(
      "Facebook", {},
      [&uploads](CloudChildEvent event, const CloudSnapshot&) { uploads += event == CloudChildEvent::Changed; });
  const Ref<FacebookLikeWindow> window = UIManager::OpenUIWindow<FacebookLikeWindow>();
  driver->RunSeconds(0.5);
  window->OnClickLike();
  window->OnClickLike();  // A second press before the window goes gives nothing more.
  Do("until no-window FacebookLikeWindow");
  driver->RunSeconds(3);  // The flight lands, and credits nothing more.
  Settle();
  // The callback writes to a local variable, so it has to be gone before the test returns.
  Database().StopListening(listener);

  EXPECT_THAT(Boosters(), ElementsAre(2, 2, 2, 0, 0, 0));
  EXPECT_TRUE(Player().GetFacebookLike());
  // Uploaded once the reward is kept, with all of it.
  EXPECT_EQ(uploads, 1);
  EXPECT_EQ(Backup()["prop3"], 2);
  EXPECT_THAT(Analytics(), ElementsAre("FB_clicklink", "New_53_Finish"));
  // The first like sends both tokens. A later one adds "likevt" alone, which makes three entries
  // at the end of this test.
  EXPECT_THAT(Attribution(), ElementsAre("likevt", "likusr"));

  // A window that opens again leads to the page, but the reward was taken: only the event of every like is sent.
  OpenWindow();
  Do("tap OnClickLike");
  Do("until no-window FacebookLikeWindow");
  EXPECT_THAT(Boosters(), ElementsAre(2, 2, 2, 0, 0, 0));
  EXPECT_THAT(Analytics(), ElementsAre("FB_clicklink", "New_53_Finish"));
  EXPECT_THAT(Attribution(), ElementsAre("likevt", "likusr", "likevt"));
}

/// A phone with these applications installed.
class InstalledApps final : public HostActivity {
 public:
  explicit InstalledApps(std::vector<std::string> names) : names_(std::move(names)) {}
  std::string GetPlayerID() override { return "player"; }
  // Only the package name is filled in, and the flags are ignored.
  std::vector<PackageInfo> GetInstalledPackages(int /*flags*/) override {
    std::vector<PackageInfo> packages;
    for (const std::string& name : names_) packages.push_back({.packageName = name});
    return packages;
  }

 private:
  std::vector<std::string> names_;
};

TEST_F(LikeRewardTest, ThePageOpensInTheSocialAppOnlyOnAnAndroidThatHasIt) {
  // The second case has a package whose name merely begins with the wanted one, so a match by
  // prefix would open the wrong link. The third has the right package on the wrong platform.
  const struct {
    Platform platform;
    std::vector<std::string> installed;
    const char* opened;
  } cases[] = {
      {Platform::Android, {"a.game", "the.social.app"}, "app://page"},
      {Platform::Android, {"the.social.app.lite"}, "http://127.0.0.1/page"},
      {Platform::Ios, {"the.social.app"}, "http://127.0.0.1/page"},
  };
  // The loop overwrites the device's folder, so the root is kept apart; otherwise the second case
  // would nest as "0/1" inside the first.
  const std::string folder = device.dataFolder;
  for (int phone = 0; const auto& [platform, installed, expected] : cases) {
    // Each case on a phone of its own, that has never liked the page.
    device.dataFolder = fmt::format("{}/{}", folder, phone++);
    std::filesystem::create_directories(device.dataFolder);
    std::vector<std::string> opened;
    device.platform = platform;
    device.openLink = [&opened](const std::string& url) { opened.push_back(url); };
    OverrideSetting("social.page_url", "http://127.0.0.1/page");
    OverrideSetting("social.app_link", "app://page");
    OverrideSetting("social.app_package", "the.social.app");
    Open(30);
    UseService<HostActivity>(std::make_unique<InstalledApps>(installed));
    OpenWindow();
    Do("tap OnClickLike");
    Do("until no-window FacebookLikeWindow");
    EXPECT_THAT(opened, ElementsAre(expected)) << EnumName(platform);
    EXPECT_THAT(Boosters(), ElementsAre(2, 2, 2, 0, 0, 0)) << "credited wherever the page opens";
  }
}

TEST_F(LikeRewardTest, AnEmptyPageAddressOpensNothingAndStillGivesTheReward) {
  std::vector<std::string> opened;
  device.openLink = [&opened](const std::string& url) { opened.push_back(url); };
  OverrideSetting("social.page_url", "");
  Open(30);
  OpenWindow();
  Do("tap OnClickLike");
  Do("until no-window FacebookLikeWindow");
  EXPECT_THAT(opened, IsEmpty());
  EXPECT_TRUE(Player().GetFacebookLike());
}

}  // namespace
}  // namespace mirvo

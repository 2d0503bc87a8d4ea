#include "services/social_network.h"

#include <filesystem>

#include "driver/screen.h"
#include "services/service.h"
#include "support/hub_driver_test.h"

namespace mirvo {
namespace {

using ::testing::HasSubstr;

class SocialNetworkTest : public HubDriverTest {
 protected:
  static SocialNetwork& Network() { return Service<SocialNetwork>(); }

  /// Logs in on the sheet under that name, or cancels it without one.
  SocialResult LogIn(const std::optional<std::string>& name) {
    // Stays empty until the sheet is answered, so no answer yet is not taken for a failed login.
    std::optional<SocialResult> result;
    Network().LogInWithReadPermissions({"public_profile", "user_friends", "email"},
                                       Unowned([&](const SocialResult& answer) { result = answer; }));
    driver->RunSeconds(0.5);
    EXPECT_TRUE(ShowsText("This stands in for a social network"));
    if (name) {
      Do("tap nameField");
      driver->Type(*name);
      Do("tap Log in");
    } else {
      Do("tap Cancel");
    }
    EXPECT_TRUE(driver->RunUntil([&] { return result.has_value(); }));
    // An answer that never came becomes an error result, so the caller never reads an empty
    // optional.
    return result.value_or(SocialResult{.error = "no answer"});
  }

  SocialResult Graph(std::string path) {
    std::optional<SocialResult> result;
    Network().GraphGet(std::move(path), Unowned([&](const SocialResult& answer) { result = answer; }));
    EXPECT_TRUE(driver->RunUntil([&] { return result.has_value(); }));
    return result.value_or(SocialResult{.error = "no answer"});
  }

  /// As if the next login came from another device on the same database.
  void ForgetThisDevice() const { std::filesystem::remove(device.dataFolder + "/Services/social_account.json"); }
};

TEST_F(SocialNetworkTest, TheSheetLogsInUnderTheNameGivenAndRemembersIt) {
  Open(30);
  EXPECT_TRUE(LogIn(std::nullopt).cancelled);
  EXPECT_FALSE(Network().IsLoggedIn());
  EXPECT_EQ(Network().UserId(), "");

  EXPECT_TRUE(LogIn("Ann").Ok());
  EXPECT_TRUE(Network().IsLoggedIn());
  const std::string id = Network().UserId();
  EXPECT_EQ(id.size(), 16u);

  Network().LogOut();
  EXPECT_FALSE(Network().IsLoggedIn());
  // The same account again, its name offered.
  std::optional<SocialResult> again;
  // Nothing is typed this time: the login goes through with the name already on the sheet, and
  // must give the same id.
  Network().LogInWithReadPermissions({}, Unowned([&](const SocialResult& answer) { again = answer; }));
  driver->RunSeconds(0.5);
  EXPECT_TRUE(ShowsText("Ann"));
  Do("tap Log in");
  ASSERT_TRUE(driver->RunUntil([&] { return again.has_value(); }));
  EXPECT_TRUE(again->Ok());
  EXPECT_EQ(Network().UserId(), id);
}

TEST_F(SocialNetworkTest, TheNameIsTheLoginOnEveryDevice) {
  Open(30);
  ASSERT_TRUE(LogIn("Ann").Ok());
  const std::string ann = Network().UserId();

  ForgetThisDevice();
  // No logout comes before this. Without its file the device counts as new, so the equal id has to
  // come from the name.
  ASSERT_TRUE(LogIn("Ann").Ok());
  EXPECT_EQ(Network().UserId(), ann) << "another device, the same account";

  Network().LogOut();
  ASSERT_TRUE(LogIn("Bob").Ok());
  const std::string bob = Network().UserId();
  EXPECT_NE(bob, ann) << "another name, another account";
  Network().LogOut();
  ASSERT_TRUE(LogIn("Ann").Ok());
  EXPECT_EQ(Network().UserId(), ann);
}

TEST_F(SocialNetworkTest, EveryOtherAccountOnTheDatabaseIsAFriend) {
  Open(30);
  EXPECT_THAT(Graph("/me/friends").error, HasSubstr("logged in"));
  ASSERT_TRUE(LogIn("Ann").Ok());
  const std::string ann = Network().UserId();
  // Ann is the only account so far and not her own friend, so the list is empty but still an
  // array.
  EXPECT_EQ(Graph("/me/friends").body["data"], nlohmann::json::array());

  ForgetThisDevice();
  ASSERT_TRUE(LogIn("Bob").Ok());
  ASSERT_NE(Network().UserId(), ann);
  const SocialResult friends = Graph("/me/friends");
  ASSERT_TRUE(friends.Ok()) << friends.error;
  EXPECT_EQ(friends.body["data"], nlohmann::json::parse(R"([{"id":")" + ann + R"(","name":"Ann"}])"));

  EXPECT_EQ(Graph("/" + ann + "?fields=id,name").body["name"], "Ann");
  EXPECT_FALSE(Graph("/nobody?fields=id,name").Ok());
  EXPECT_FALSE(Graph("/" + ann + "/picture?redirect=false").Ok());
  EXPECT_FALSE(Graph("/me/feed").Ok());
}

}  // namespace
}  // namespace mirvo

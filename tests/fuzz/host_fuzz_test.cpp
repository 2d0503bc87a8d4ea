// What the host application and the gift-code server say to a running game, damaged or forged. The game may ignore or
// refuse a message; it must not let an exception out of it, grant goods that no store sold, or leave the player stuck.
#include <mutex>

#include "board/level_file.h"
#include "bot/bot.h"
#include "config/shop_tables.h"
#include "driver/board_play.h"
#include "driver/screen.h"
#include "engine/core/files.h"
#include "framework/ui/ui_manager.h"
#include "host/installation.h"
#include "meta/gift_code_ui_window.h"
#include "platform/shop_type.h"
#include "support/fuzzer.h"
#include "support/hub_driver_test.h"
#include "support/loopback_server.h"

namespace mirvo {
namespace {

using ::testing::IsEmpty;

struct Receiver {
  const char* object;
  std::vector<const char*> handlers;
};

/// The messages of each store's host, as the game's own handlers name them.
const Receiver kReceivers[] = {
    {"GoogleIAP",
     {"JavaCallPaySuccess", "JavaCallPayFailed", "JavaCallPayCanceled", "JavaCallVerifityPurchase",
      "JavaCallConsumePurchase", "JavaCallQueryPurchases", "JavaCallGetCountry"}},
    {"IOSManager",
     {"IOSToU", "ShowProductList", "ProvideContent", "BuyProcuctPurchasingCallBack", "BuyProcuctSucessCallBack",
      "BuyProcuctFailedCallBack", "PaySuccessReport", "Restore", "OCCallIDFA"}},
};

class HostFuzzTest : public HubDriverTest {
 public:
  ~HostFuzzTest() override { TakeErrors(); }

 protected:
  HostFuzzTest()
      : hook_(LogHook::Hears::AllFaults, [this](const LogMessage& message) {
          if (message.type == LogType::Exception || message.type == LogType::Assert) {
            const std::lock_guard lock(mutex_);
            thrown_.push_back(message.text);
          }
        }) {}

  static int AllGold() { return Player().GetUserGold() + Player().GetPaidGoldOwed(); }

  /// Throws the first exception that the game let out since the last call.
  void CheckNothingThrown() {
    const std::lock_guard lock(mutex_);
    if (!thrown_.empty()) throw FuzzFault("the game let out: " + std::exchange(thrown_, {}).front());
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> thrown_;
  LogHook hook_;
};

/// Messages as the hosts send them: product ids, tokens, receipts and payloads joined by tabs.
std::vector<std::string> MessageSeeds() {
  const std::string gold = ProductIdOf(ConfigGameShopKey::gold3);
  return {gold + "\ttoken-1\tpayload",
          gold + "\t" + std::string(64, 'r'),
          "receipt\ttransaction-9\t" + gold,
          gold + "\tGPA.1234-5678",
          gold,
          "ZZ",
          "0F3A-22",
          "",
          "The player cancelled",
          gold + "\t\t\t\t"};
}

TEST_F(HostFuzzTest, ForgedStoreMessagesGrantNothingAndBreakNothing) {
  for (const Platform platform : {Platform::Android, Platform::Ios}) {
    SCOPED_TRACE(EnumName(platform));
    device.platform = platform;
    Open(30);
    int gold = AllGold();
    std::mt19937_64 pick(3);
    const std::vector<std::string> faults =
        Fuzz(fmt::format("host-{}", EnumName(platform)), MessageSeeds(),
             [&](const std::string& text) {
               const Receiver& receiver = kReceivers[pick() % std::size(kReceivers)];
               const char* handler = receiver.handlers[pick() % receiver.handlers.size()];
               Application::SendMessage(receiver.object, handler, text);
               driver->RunFrame();
               CheckNothingThrown();
               // The one message that tells of goods the store has been paid for; the host is trusted with it.
               if (std::string_view(handler) == "JavaCallConsumePurchase") gold = AllGold();
               if (AllGold() != gold) {
                 throw FuzzFault(fmt::format("{} granted gold: {} became {}", handler, gold, AllGold()));
               }
               return false;
             },
             {.runs = 600, .maxBytes = 4096});
    EXPECT_THAT(faults, IsEmpty());
    // Whatever a message opened, the player can still leave it and play.
    UIManager::CloseAllUI();
    driver->RunSeconds(1);
    EXPECT_TRUE(IsHubReady());
    driver.reset();
  }
}

TEST_F(HostFuzzTest, DamagedGiftCodeAnswersLeaveTheGameWhole) {
  LoopbackServer server;
  std::mutex mutex;
  std::string answer;
  int asked = 0;
  server.OnGet("/Nivara/duihuanVerify/.*", [&](const std::string&) {
    const std::lock_guard lock(mutex);
    ++asked;
    return HttpReply{.body = answer};
  });
  OverrideSetting("gift_codes.url", server.Url());
  OverrideSetting("gift_codes.seconds", 2.0);
  Open(30);

  const std::vector<std::string> seeds = {R"({"code":0,"msg":"3"})",
                                          R"({"code":"0","msg":4})",
                                          R"({"code":1,"msg":"invalid"})",
                                          R"({"code":0})",
                                          R"({"msg":"3"})",
                                          R"([{"code":0,"msg":"3"}])",
                                          "<html>busy</html>",
                                          ""};
  const std::vector<std::string> faults =
      Fuzz("gift-answer", seeds,
           [&](const std::string& body) {
             int before = 0;
             {
               const std::lock_guard lock(mutex);
               answer = body;
               before = asked;
             }
             UIManager::OpenUIWindow<GiftCodeUIWindow>();
             driver->RunSeconds(0.5);
             Do("tap InputText");
             driver->Type("Ab3dEf6hIj9lMn2p");
             Do("tap OnClickCodeNext");
             const bool answered = driver->RunUntil(
                 [&] {
                   const std::lock_guard lock(mutex);
                   return asked > before;
                 },
                 5);
             if (!answered) throw FuzzFault("the code was never sent");
             driver->RunSeconds(0.3);
             CheckNothingThrown();
             if (Player().GetPaidGoldOwed() < 0) throw FuzzFault("the owed gold went below nothing");
             UIManager::CloseAllUI();
             // The gold of a package flies to the purse behind a mask, which then goes by itself.
             static_cast<void>(driver->RunUntil([] { return OpenWindows().empty(); }, 5));
             CheckNothingThrown();
             if (!OpenWindows().empty())
               throw FuzzFault("a window stayed open after all were closed: " + OpenWindows().front());
             return false;
           },
           {.runs = 120, .maxBytes = 2048});
  EXPECT_THAT(faults, IsEmpty());
}

// A level file that its reader takes is one the board must be able to set up and play.
TEST_F(HostFuzzTest, LevelFilesThatAreTakenCanBePlayed) {
  Open(30);
  std::vector<std::string> seeds;
  for (const int level : {3, 40, 77, 150, 420, 999, 1500, 2000}) {
    seeds.push_back(Files::Read(Installation::Path(fmt::format("resources/Data/Level/lv{}.json", level))).value());
  }
  int next = 1;
  const std::vector<std::string> faults =
      Fuzz("level-board", seeds,
           [&](const std::string& input) {
             try {
               ParseLevelFile(input);
             } catch (const LevelFileError&) {
               return false;
             }
             // A level of its own, which no earlier read has cached.
             const int level = next++;
             WriteResource(fmt::format("Data/Level/lv{}.json", level), input);
             // From the hub of a new run, whatever the level before left on the screen.
             driver->Restart();
             if (!driver->RunUntil(IsHubReady)) throw FuzzFault("the game does not start again");
             EnterLevel(*driver, level);
             CheckNothingThrown();
             Bot bot(static_cast<std::uint64_t>(level));
             for (int move = 0; move < 3 && driver->RunUntil(IsBoardReady, 20); ++move) {
               const std::optional<BoardSwap> chosen = bot.ChooseSwap();
               if (!chosen) break;
               SwapCells(*driver, chosen->from, chosen->to);
               CheckNothingThrown();
             }
             return true;
           },
           {.runs = 400});
  EXPECT_THAT(faults, IsEmpty());
}

}  // namespace
}  // namespace mirvo

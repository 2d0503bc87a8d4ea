/*
 * Runs a callback behind the messages already sent by sending one more, to an object of its own.
 * `AfterMessages` finds or makes that object, `Later` stores the callback under a number and sends
 * the number as text, and `Run` looks it up when the message arrives.
 */
#include "services/local_host.h"

#include <map>

#include "engine/application.h"
#include "engine/scene/schema.h"

namespace mirvo {
namespace {

constexpr const char* kObjectName = "LocalHost";

/// Its own messages come after those it has sent before them, as messages are delivered in order.
class LocalHost final : public Component {
 public:
  void Later(std::function<void()> action) {
    const int id = nextId_++;
    actions_.emplace(id, std::move(action));
    Application::SendMessage(kObjectName, "Run", std::to_string(id));
  }

  void Describe(Schema& schema) override { MIRVO_HANDLERS(Run); }

 private:
  void Run(int id) {
    const auto found = actions_.find(id);
    if (found == actions_.end()) return;
    // Taken out of the map before it is called, so the action may itself call `AfterMessages` and
    // change the map.
    const std::function<void()> action = std::move(found->second);
    actions_.erase(found);
    action();
  }

  std::map<int, std::function<void()>> actions_;
  int nextId_ = 0;
};

}  // namespace

void AfterMessages(std::function<void()> action) {
  Ref<LocalHost> host;
  if (const Ref<Object> object = Object::Find(kObjectName)) host = object->Get<LocalHost>();
  if (!host) {
    const Ref<Object> object = Object::Create(kObjectName);
    object->KeepAcrossScenes();
    host = object->Add<LocalHost>();
  }
  host->Later(std::move(action));
}

}  // namespace mirvo

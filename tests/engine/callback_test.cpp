/*
 * Exercises references, callbacks and signals whose targets die or change while still in use.
 * Listener derives from Tracked, by which a Ref or a Callback can tell that its owner is gone. A
 * dead Ref throws when it is followed, while a callback or signal silently skips a dead owner.
 */
#include "engine/core/callback.h"

#include <gmock/gmock.h>

#include <memory>

namespace mirvo {
namespace {

using ::testing::ElementsAre;

struct Listener : Tracked {
  std::vector<int> heard;
  void Hear(int value) { heard.push_back(value); }
  void Nod() { heard.push_back(0); }
};

TEST(RefTest, StaysDeadWhenItsSlotIsReused) {
  auto first = std::make_unique<Listener>();
  const Ref<Listener> ref = first.get();
  EXPECT_EQ(ref.Get(), first.get());
  // The second listener is made right after the first dies, so it may take over the freed slot.
  // The old reference must still equal an empty one and not point to the newcomer.
  first.reset();
  const auto second = std::make_unique<Listener>();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref, Ref<Listener>{});
  EXPECT_NE(ref, Ref<Listener>(second.get()));
  EXPECT_THROW(ref->Nod(), DeadReference);
  EXPECT_THROW(Ref<Listener>()->Nod(), DeadReference);
}

TEST(CallbackTest, IsSkippedOnceItsOwnerIsGone) {
  auto owner = std::make_unique<Listener>();
  int calls = 0;
  const Callback<int> callback{owner.get(), [&calls] { ++calls; }};
  callback(1);
  owner.reset();
  callback(2);
  EXPECT_FALSE(callback);
  EXPECT_EQ(calls, 1);
}

TEST(CallbackTest, KeepsItsCapturesWhileItClearsItself) {
  Listener owner;
  Callback<> callback;
  // Clearing the callback drops the function that is just running. Its captured values are read
  // after that, so the call itself must keep them alive.
  callback = {&owner, [&, values = std::vector{1, 2}] {
                callback = nullptr;
                owner.heard = values;
              }};
  callback();
  EXPECT_THAT(owner.heard, ElementsAre(1, 2));
  EXPECT_FALSE(callback);
}

TEST(SignalTest, RemovesTheLastOccurrenceOfThatOwnersFunction) {
  Listener one, other;
  Signal<int> signal;
  signal.Add({&one, &Listener::Hear});
  signal.Add({&one, &Listener::Nod});
  signal.Add({&one, &Listener::Hear});
  signal.Add({&other, &Listener::Hear});
  // The list is Hear, Nod, Hear for the first listener. Without the last Hear it notes 7, then 0;
  // had the first one gone, it would be 0, then 7.
  signal.Remove({&one, &Listener::Hear});
  signal(7);
  EXPECT_THAT(one.heard, ElementsAre(7, 0));
  EXPECT_THAT(other.heard, ElementsAre(7));
}

TEST(SignalTest, ChangesCountFromTheNextCallButADeathAtOnce) {
  Listener dropped, added;
  auto victim = std::make_unique<Listener>();
  Signal<int> signal;
  // During the first call the list is emptied and refilled, yet the old Hear still gets the 1 and
  // the new one nothing. Only the victim is skipped at once, as its owner is dead.
  signal.Add({&dropped, [&] {
                signal.Clear();
                signal.Add({&added, &Listener::Hear});
                victim.reset();
              }});
  signal.Add({&dropped, &Listener::Hear});
  signal.Add({victim.get(), [] { ADD_FAILURE() << "Called after its owner's death"; }});
  signal(1);
  signal(2);
  EXPECT_THAT(dropped.heard, ElementsAre(1));
  EXPECT_THAT(added.heard, ElementsAre(2));
}

}  // namespace
}  // namespace mirvo

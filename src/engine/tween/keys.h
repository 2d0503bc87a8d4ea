// Keyed values as skeletons and templates write them: `time:value` pairs between blanks. A third part names the ease
// that leads to its key: "0:0 0.2:1.2:OutBack 0.5:1".
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/schema.h"
#include "engine/tween/ease.h"

namespace mirvo {

template <class T>
struct Keys {
  struct Key {
    float time{};
    T value;
    std::optional<Ease> ease;
  };

  /// In order of time. Two keys at one time make a jump.
  std::vector<Key> list;

  explicit operator bool() const { return !list.empty(); }
  float End() const { return list.empty() ? 0 : list.back().time; }

  /// The last key that is not after `time`, or null.
  const Key* Reached(float time) const {
    const auto next = std::ranges::upper_bound(list, time, {}, &Key::time);
    return next == list.begin() ? nullptr : &*std::prev(next);
  }

  /// Needs a key. The first and the last value hold outside the keys; `ease` leads to the keys that name none.
  T At(float time, Ease ease) const {
    const Key* last = Reached(time);
    if (!last) return list.front().value;
    if (last == &list.back()) return last->value;
    const Key& next = last[1];
    const float fraction = (time - last->time) / (next.time - last->time);
    return Lerp(last->value, next.value, Eased(next.ease.value_or(ease), fraction));
  }
};

template <class T>
void ParseField(std::string_view text, Keys<T>& keys) {
  keys.list.clear();
  for (const std::string_view word : Words(text)) {
    const std::vector<std::string_view> parts = Split(word, ':');
    if (parts.size() != 2 && parts.size() != 3) ThrowBadField(word, "time:value or time:value:ease");
    typename Keys<T>::Key key{};
    ParseField(parts[0], key.time);
    ParseField(parts[1], key.value);
    if (parts.size() == 3) ParseField(parts[2], key.ease);
    if (key.time < keys.End()) ThrowBadField(word, "in order of time");
    keys.list.push_back(std::move(key));
  }
}

}  // namespace mirvo

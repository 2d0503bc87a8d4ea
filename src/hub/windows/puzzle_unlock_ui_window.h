// Celebrates the picture of an episode that the player has just reached. It hangs the picture in the hub, types its
// title letter by letter, and only then offers its button.
#pragma once

#include <string>
#include <vector>

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class Image;
class Text;

class PuzzleUnlockUIWindow final : public UIStillWindow {
 public:
  void Describe(Schema& schema) override;

 private:
  struct Letter {
    std::string text;
    float x;
  };

  void OnOpen() override;
  void OnClose() override;

  std::vector<Letter> SetInLine(const std::string& title);
  Routine TypeTitle(std::vector<Letter> letters);
  Routine TypeLetter(Letter letter, float delay);

  /// What each letter is a copy of.
  Ref<Text> text;
  Ref<Object> textParent, btnTrs;
  Ref<Image> background;
  std::vector<Ref<Object>> list;
};

}  // namespace mirvo

/*
 * Shows the picture of the player's episode and types its title as separate objects, each a copy
 * of one hidden text. SetInLine first measures every letter with that text and works out its
 * place. TypeTitle then starts one routine a letter and, after a pause, shows the button. The
 * typed copies gather in a list, which closing the window empties and destroys.
 */
#include "hub/windows/puzzle_unlock_ui_window.h"

#include "engine/assets/template.h"
#include "engine/core/logger.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "engine/text/utf8.h"
#include "framework/audio/sounds.h"
#include "hub/episode.h"
#include "hub/level_scene.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr float kSecondsBeforeTitle = 1;
constexpr float kSecondsBeforeButton = 1;
constexpr float kFirstLetterDelay = 0.2f;
constexpr float kSecondsPerLetter = 0.04f;
constexpr float kTitleShift = -20;

}  // namespace

MIRVO_COMPONENT(PuzzleUnlockUIWindow);

void PuzzleUnlockUIWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(text, textParent, btnTrs, background);
}

void PuzzleUnlockUIWindow::OnOpen() {
  const Episode episode{UserData::Instance->GetBGIndex()};
  background->sprite = Sprite::Find(episode.PicturePath());
  if (LevelScene::Instance) LevelScene::Instance->ChangeBG();
  PlaySound(AudioKey::ui_painting_title);
  btnTrs->SetActive(false);
  Logger::Info("{}", episode.Title());
  StartRoutine(TypeTitle(SetInLine(episode.Title())));
  // The text has served to measure the letters and remains only as the source of the copies, so
  // TypeLetter has to switch each copy on.
  text->object->SetActive(false);
}

void PuzzleUnlockUIWindow::OnClose() {
  for (const Ref<Object> letter : std::exchange(list, {})) letter->Destroy();
}

std::vector<PuzzleUnlockUIWindow::Letter> PuzzleUnlockUIWindow::SetInLine(const std::string& title) {
  std::vector<Letter> letters;
  float nowX = 0, lineWidth = 0, lastWidth = 0;
  for (const char32_t code : DecodeUtf8(title)) {
    text->SetText(EncodeUtf8({&code, 1}));
    const float width = text->PreferredSize().x;
    // Neighbours stand half of both their widths apart. Widths of 10 and 20 give 10 and 25 here,
    // which the shift after the loop turns into -25 and -10.
    nowX += letters.empty() ? width : (lastWidth + width) / 2;
    letters.push_back({text->GetText(), nowX});
    lineWidth += width;
    lastWidth = width;
  }
  for (Letter& letter : letters) letter.x += kTitleShift - lineWidth / 2;
  return letters;
}

Routine PuzzleUnlockUIWindow::TypeTitle(std::vector<Letter> letters) {
  co_await Seconds(kSecondsBeforeTitle);
  float delay = kFirstLetterDelay;
  for (const Letter& letter : letters) {
    // Nothing waits here: the letters count their delays side by side, 0.2 s for the first and 0.4
    // s for the sixth, and the button's second runs from the same moment.
    StartRoutine(TypeLetter(letter, delay));
    delay += kSecondsPerLetter;
  }
  co_await Seconds(kSecondsBeforeButton);
  btnTrs->SetActive(true);
}

// Takes its letter by value, because a long title has letters still waiting when TypeTitle, which
// owns the vector, has ended.
Routine PuzzleUnlockUIWindow::TypeLetter(Letter letter, float delay) {
  co_await Seconds(delay);
  const Ref<Object> typed = Copy(text->object, textParent);
  typed->SetLocalPosition({letter.x, 0});
  typed->Get<Text>()->SetText(letter.text);
  typed->SetActive(true);
  list.push_back(typed);
  Tween::ScaleSteps(typed, {{1.4f, 0.18f}, {1, 0.03f}});
}

}  // namespace mirvo

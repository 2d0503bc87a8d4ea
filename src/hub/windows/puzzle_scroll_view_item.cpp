// A row of the gallery. It has three looks: an episode that the player has reached, one that is still locked, and the
// end of the list.
#include <fmt/core.h>

#include "engine/assets/resource_request.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "engine/ui/recycling_list.h"
#include "framework/language/game_text.h"
#include "framework/language/language_manager.h"
#include "hub/episode.h"

namespace mirvo {

class PuzzleScrollViewItem final : public ListRow {
  void Describe(Schema& schema) override {
    MIRVO_FIELDS(unlocked, locked, unlockedend, background1, background2, LevelInfo1, LevelInfo2);
    MIRVO_FIELDS(Puzzle_title_lock, Puzzle_title_unlock, Puzzle_info_lock, Puzzle_info_unlock);
  }

  void SetMaxNum(int num) override { maxNum = num; }

  void onUpdateItem(int index, bool isInitScrollView) override {
    // A picture still on its way belongs to the episode that this row showed before.
    loading_.Stop();
    const Episode episode{index + 1};
    const bool isEnd = index >= maxNum;
    unlockedend->SetActive(isEnd);
    locked->SetActive(!isEnd && episode.IsLocked());
    unlocked->SetActive(!isEnd && !episode.IsLocked());
    if (isEnd) return;

    ShowTexts(episode);
    const std::string path = episode.IsLocked() ? episode.LockedPicturePath() : episode.PicturePath();
    if (isInitScrollView) {
      ShowPicture(path);
    } else {
      loading_ = StartRoutine(LoadPicture(path));
    }
  }

  void ShowTexts(Episode episode) {
    const std::string levels = GameText(GameTextKey::Puzzle_levels,
                                        {std::to_string(episode.FirstLevel()), std::to_string(episode.LastLevel())});
    const std::string heading = LanguageManager::GetTextByKey(LanguageENKey::Puzzle_title, episode.number);
    for (const Ref<Text> text : {LevelInfo1, LevelInfo2}) text->SetText(levels);
    for (const Ref<Text> text : {Puzzle_title_lock, Puzzle_title_unlock}) text->SetText(heading);
    for (const Ref<Text> text : {Puzzle_info_lock, Puzzle_info_unlock}) text->SetText(episode.Title());
  }

  Routine LoadPicture(std::string path) {
    const ResourceRequest request(path);
    while (!request.IsDone()) co_await NextFrame();
    ShowPicture(path);
  }

  void ShowPicture(const std::string& path) { background1->sprite = background2->sprite = Sprite::Find(path); }

  Ref<Object> unlocked, locked, unlockedend;
  Ref<Image> background1, background2;
  Ref<Text> LevelInfo1, LevelInfo2, Puzzle_title_lock, Puzzle_title_unlock, Puzzle_info_lock, Puzzle_info_unlock;
  /// The rows before the one that ends the list.
  int maxNum = 0;
  RoutineHandle loading_;
};

MIRVO_COMPONENT(PuzzleScrollViewItem);

}  // namespace mirvo

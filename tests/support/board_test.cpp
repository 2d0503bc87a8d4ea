/*
 * Writes text drawings out as the JSON of a level file, plays that level with pointer events, and
 * reads the board back as drawings of the same kind. `Layer` applies a word function to each cell
 * of `obj`, and `Load` must substitute the resulting texts before it enters the scene. Input is
 * only posted and takes effect in the frames run after it, so a test lets the board settle after a
 * move before reading it.
 */
#include "support/board_test.h"

#include <nlohmann/json.hpp>

#include "board/layers/down.h"
#include "board/layers/floor.h"
#include "board/layers/top.h"
#include "board/pieces/candy.h"
#include "board/rules/candy_change.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "framework/app/application_manager.h"
#include "framework/app/game_entry.h"
#include "framework/app/transition_manager.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kNothing = ".";

/// In the order of a level file's codes, from 1.
constexpr std::string_view kSpecialMarks = "-|+*";
// Parallel to `kSpecialMarks`: a mark's index there is its type's index here, and the level file's
// code is that index plus one.
constexpr SkillType kSpecials[] = {SkillType::SkillH, SkillType::SkillV, SkillType::SkillT, SkillType::SkillF};

/// The file's rows for a layer. `text` gets the cell's word in `layer`, and its word in `shape`.
Json Layer(const Drawing& shape, const Drawing& layer, const auto& text) {
  // `shape` fixes the size. A layer left empty counts as "." throughout, while a drawn one needs a
  // word for each cell of `shape`, or `at` throws; surplus words are ignored.
  Json rows = Json::array();
  for (std::size_t row = 0; row < shape.size(); ++row) {
    const std::vector<std::string_view> items = Words(shape[row]);
    Json& cells = rows.emplace_back(Json::array());
    for (std::size_t col = 0; col < items.size(); ++col) {
      cells.push_back(text(layer.empty() ? kNothing : Words(layer.at(row)).at(col), items[col]));
    }
  }
  return rows;
}

// The mark comes off first, so a bare "!" leaves the choice of floor to the item: "!" over a candy
// gives "X#0#1", and "." over "_" gives "E#0#0".
std::string FloorText(std::string_view word, std::string_view item) {
  const bool letsGoalIn = word.ends_with('!');
  if (letsGoalIn) word.remove_suffix(1);
  if (word.empty() || word == kNothing) word = item == "#" ? "N" : item == "_" ? "E" : item == kNothing ? "K" : "X";
  return fmt::format("{}#0#{:d}", word, letsGoalIn);
}

// Holes, blocked cells and empty ones get the random key here, since `FloorText` is what tells
// them apart. Among the others, "A|" becomes "A#@#2" and "MB:2" becomes "MB#2#0".
std::string ObjText(std::string_view word, std::string_view /*item*/) {
  if (word == "#" || word == "_" || word == kNothing) word = kRandomKey;
  if (const std::size_t mark = kSpecialMarks.find(word.back()); mark != std::string_view::npos) {
    return fmt::format("{}#@#{}", word.substr(0, word.size() - 1), mark + 1);
  }
  const std::vector<std::string_view> parts = Split(word, ':');
  return fmt::format("{}#{}#0", parts[0], parts.size() > 1 ? parts[1] : kRandomKey);
}

std::string PieceText(std::string_view word, std::string_view /*item*/) {
  return std::string(word == kNothing ? kNoPieceKey : word);
}

std::string PortalText(std::string_view word, std::string_view /*item*/) {
  return word == kNothing ? std::string(kNoPieceKey) : fmt::format("{}#{}", word[0], word.substr(1));
}

std::string PresetText(std::string_view word, std::string_view /*item*/) {
  return std::string(word == kNothing ? kRandomKey : word);
}

Drawing Draw(const auto& wordAt) {
  Drawing rows(static_cast<std::size_t>(DataManage::GribHeight()));
  // Row 0 is the last line, hence the count from the end. Words are appended, so `AllCells` has to
  // go through each row's columns in rising order.
  for (const Cell cell : AllCells()) rows.rbegin()[cell.row] += (cell.col > 0 ? " " : "") + wordAt(cell);
  return rows;
}

std::string KeyOf(const auto& piece) { return std::string(piece ? std::string_view(piece->key) : kNothing); }

Vec2 OnScreen(Cell cell) {
  return Camera::WorldToScreen(Board().object->LocalToWorld().Point(GameManage::GetPositionByRowCol(cell)));
}

}  // namespace

std::string TestLevel::LevelFile() const {
  Json file{{"iDownCollectIndex", collectLine},
            {"levelMasteryScore1", 1000},
            {"levelMasteryScore2", 2000},
            {"levelMasteryScore3", 3000}};
  file["Objective"] = {{"imove", moves}, {"levelTpye", goalType}, {"target", Json::array({{{goal.key, goal.value}}})}};
  for (const LevelObject& entry : spawn) file["gemSpawnChance"][entry.key] = entry.value;
  file["board"] = {{"visibleSize", {{"width", Words(obj.at(0)).size()}, {"height", obj.size()}}},
                   {"floor", Layer(obj, floor, FloorText)},
                   {"top", Layer(obj, top, PieceText)},
                   {"obj", Layer(obj, obj, ObjText)},
                   {"down", Layer(obj, down, PieceText)},
                   {"chuansong", Layer(obj, portals, PortalText)},
                   {"collect", Layer(obj, collect, PieceText)}};
  return file.dump();
}

std::optional<std::string> TestLevel::PresetFile() const {
  if (presets.empty()) return std::nullopt;
  // Blank rows go first, so that the presets line up with the last rows of `obj`: with 9 rows
  // there, 2 preset rows follow 7 rows of ".". The presets may not have more rows than `obj`, as
  // the difference is unsigned.
  Drawing rows(obj.size() - presets.size(), Join(Drawing(Words(obj[0]).size(), std::string(kNothing)), " "));
  rows.insert(rows.end(), presets.begin(), presets.end());
  return Json{{"candy", Layer(obj, rows, PresetText)}}.dump();
}

BoardTest::BoardTest() { UserData::Instance->SetUserLevel(kLevel - 1); }

void BoardTest::Load(const TestLevel& level) {
  LevelManage::Instance->Substitute(level.LevelFile(), level.PresetFile());
  EnterLevelScene();
}

void BoardTest::EnterLevelScene() {
  RunUntil([] { return !TransitionManager::Instance->IsChanging(); });
  // On a repeated load the old scene's manager may still be there for a while, so the wait is for
  // its end as well as for a new one.
  const LifeId previous = GameManage::Instance.Life();
  GameEntry::ChangeScene(ApplicationManager::GameScene);
  RunUntil([&] { return GameManage::Instance && !previous.Alive(); });
}

void BoardTest::Start(const TestLevel& level) {
  Load(level);
  RunUntil([] { return Controller().isInitGame && !Board().IsBusy() && !TransitionManager::Instance->IsChanging(); });
}

void BoardTest::Swap(Cell from, Cell to) {
  Input::PostPointerDown(OnScreen(from));
  RunFrames(2);
  Input::PostPointerMove(OnScreen(to));
  RunFrames(1);
  Input::PostPointerUp(OnScreen(to));
  RunFrames(1);
}

void BoardTest::Tap(Cell cell) {
  Input::PostPointerDown(OnScreen(cell));
  RunFrames(1);
  Input::PostPointerUp(OnScreen(cell));
  RunFrames(1);
}

void BoardTest::Settle() {
  // A board is also still between two gravity steps.
  constexpr int kStillFrames = 4;
  // Counts frames in a row: one unsettled frame sets it back to 0, and the fifth still one ends
  // the wait.
  int still = 0;
  RunUntil(
      [&] {
        const bool isStill =
            CandyChange::Instance->isCanTouch() && !Controller().isGameStalemate && Board().CheckNone(false);
        still = isStill ? still + 1 : 0;
        return still > kStillFrames;
      },
      60);
}

// The condition is tested before the first frame and again after each one, so one that already
// holds costs no frame; 10 s allow about 600. `FAIL` returns from this function only, and the
// calling code runs on.
void BoardTest::RunUntil(const std::function<bool()>& condition, double seconds) {
  for (int frames = static_cast<int>(seconds / kFrame); !condition(); --frames) {
    if (frames == 0) {
      FAIL() << "Still waiting after " << seconds << " s, with\n" << (GameManage::Instance ? Join(Items(), "\n") : "");
    }
    RunFrames(1);
  }
}

std::string BoardTest::At(Cell cell) {
  const Ref<Candy> candy = Board().GetCandy(cell);
  if (!candy) {
    const std::string_view floor = LevelManage::GetFloorKeyByID(LevelManage::Instance->floor[cell]);
    return std::string(floor == "N" ? "#" : floor == "E" ? "_" : kNothing);
  }
  // A type not in `kSpecials` gives index 4, the length of `kSpecialMarks`, where `substr` yields
  // an empty text; such a candy is written with its key alone.
  const auto special = static_cast<std::size_t>(std::ranges::find(kSpecials, candy->nowSkillType) - kSpecials);
  return KeyOf(candy) + std::string(kSpecialMarks.substr(special, 1));
}

Drawing BoardTest::Items() { return Draw(At); }

Drawing BoardTest::Covers() {
  return Draw([](Cell cell) { return KeyOf(Board().GetTop(cell)); });
}

Drawing BoardTest::UnderLayer() {
  return Draw([](Cell cell) { return KeyOf(Board().GetDown(cell)); });
}

}  // namespace mirvo

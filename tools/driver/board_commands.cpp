// The script's words for levels and the board.
#include "board/game_manage.h"
#include "board/layers/down.h"
#include "board/layers/top.h"
#include "board/level_manage.h"
#include "board/pieces/candy.h"
#include "driver/board_play.h"
#include "driver/script.h"
#include "level/game_scene.h"

namespace mirvo {
namespace {

// Braces evaluate from left to right, so the row is read before the column. Arguments in the
// parentheses of a function call would have no such order.
Cell ReadCell(Arguments& arguments) { return {arguments.Int(), arguments.Int()}; }

void Level(Call& call) {
  const int level = call.arguments.Int();
  const std::string_view chain = call.arguments.Rest();
  // Checked before the driver is touched, so a misspelt word changes nothing in the game.
  if (!chain.empty() && chain != "difficult") throw std::invalid_argument("Only \"difficult\" may follow the number");
  EnterLevel(call.driver, level, !chain.empty());
}

void Swap(Call& call) {
  // Read in a statement of its own: as two arguments of one call, the cells could be read in
  // either order.
  const Cell from = ReadCell(call.arguments);
  SwapCells(call.driver, from, ReadCell(call.arguments));
}

void Play(Call& call) {
  // Each `play` starts a new stream from the device's seed, so the bot's whims repeat for the same
  // seed, whatever was played before.
  Bot bot(Application::ThisDevice().seed);
  const PlayResult result = PlayLevel(call.driver, bot);
  call.answer["result"] = EnumName(result.outcome);
  call.answer["moves_used"] = result.movesUsed;
}

std::string KeyOf(const auto& piece) { return piece ? piece->key : ""; }

// A candy's key with a suffix for its skill: key "a" with SkillH gives "a:H", while SkillC gives
// "G" without the key. An empty cell takes the default branch, where KeyOf() turns null into "",
// so `item->key` is not reached with a null item.
std::string ItemText(Cell cell) {
  const Ref<Candy> item = Board().GetCandy(cell);
  switch (item ? item->nowSkillType : SkillType::None) {
    case SkillType::SkillH: return item->key + ":H";
    case SkillType::SkillV: return item->key + ":V";
    case SkillType::SkillT: return item->key + ":T";
    case SkillType::SkillF: return item->key + ":F";
    case SkillType::SkillC: return "G";
    default: return KeyOf(item);
  }
}

/// The top row first.
Answer Layer(std::string (*text)(Cell)) {
  std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(DataManage::GribHeight()));
  // Counting from the back puts row 0 in the last line: with 9 rows it lands in `rows[8]`, and row
  // 8 in `rows[0]`.
  for (const Cell cell : AllCells()) rows.rbegin()[cell.row].push_back(text(cell));
  return rows;
}

Answer ReadBoard(const Driver&) {
  // Answers null instead of an object while there is no board, or one that does not yet have even
  // its first cell.
  if (!GameManage::Instance || Board().OutOfBounds(0, 0)) return nullptr;
  const GameScene& scene = *GameScene::Instance;
  return {{"moves", LevelManage::Instance->iMove},
          {"score", scene.toScore},
          {"goal_left", std::max(scene.StillWanted(), 0)},
          {"won", scene.isWin},
          {"candy", Layer(ItemText)},
          {"cover", Layer([](Cell cell) { return KeyOf(Board().GetTop(cell)); })},
          {"under", Layer([](Cell cell) { return KeyOf(Board().GetDown(cell)); })}};
}

// The constant exists for its initialiser, which registers the commands when the program's static
// objects are set up.
const bool kCommandsAdded = AddCommands({
    {"level", "N [difficult]", Level},
    {"swap", "R C R C", Swap},
    {"cell", "R C", [](Call& call) { call.driver.TapAt(CellOnScreen(ReadCell(call.arguments))); }},
    {"play", "", Play},
});

const bool kConditionsAdded = AddConditions({
    {"ready", [](const Driver&, Arguments&) { return IsBoardReady() || IsHubReady(); }, "board"},
    {"won", [](const Driver&, Arguments&) { return GameScene::Instance && GameScene::Instance->isWin; }, "board"},
});

const bool kMembersAdded = AddStateMembers({{"board", ReadBoard}});

}  // namespace
}  // namespace mirvo

// The tables that ship hold what their readers rely on.
#include <map>
#include <set>

#include "board/pieces/piece_info.h"
#include "config/audio_table.h"
#include "config/board_tables.h"
#include "config/champion_table.h"
#include "config/chest_tables.h"
#include "config/language_table.h"
#include "config/pet_tables.h"
#include "config/reward_tables.h"
#include "config/shop_tables.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_clip.h"
#include "engine/skeleton/skeleton_data.h"
#include "hub/episode.h"
#include "level/game_scene.h"
#include "profile/background_levels.h"
#include "profile/reward_obj.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using testing::AllOf;
using testing::AnyOf;
using testing::ElementsAre;
using testing::Ge;
using testing::Le;
using testing::MatchesRegex;

using ShippedTablesTest = EngineTest;

// The range constructor builds each string explicitly, as a string_view doesn't turn into a string
// by itself. Both sides of a comparison below then have the same type.
std::vector<std::string> Texts(const std::vector<std::string_view>& views) { return {views.begin(), views.end()}; }

/// The loader goes by position and drops what is left over, so it would miss a moved row or a comma in a text.
void ExpectLayout(EnumSpelling keys, EnumSpelling columns) {
  // The file is named after the key enumeration without its "Key": ConfigSign7Key leads to
  // ConfigSign7.
  const std::string name = ReplaceAll(keys.type, "Key", "");
  SCOPED_TRACE(name);
  const std::string text = Resources::ReadText(std::string(TableCells::loadPath) + name).value();
  EXPECT_EQ(text.find('\r'), std::string::npos);

  // Trimming drops the newline that ends the file, which would otherwise count as one more, empty
  // row. The views point into `text`, so it has to outlive them.
  const std::vector<std::string_view> lines = Split(Trim(text), '\n');
  // The first line must spell the column enumeration, in its order. The second line is skipped
  // below without a check, as rows start on the third.
  EXPECT_EQ(Texts(Split(lines.front(), ',')), Texts(columns.MemberNames()));
  std::vector<std::string> keyCells;
  for (const std::string_view line : std::span(lines).subspan(2)) {
    const std::vector<std::string_view> cells = Split(line, ',');
    EXPECT_EQ(cells.size(), columns.MemberNames().size()) << line;
    keyCells.emplace_back(cells.front());
  }
  // Comparing the whole list at once catches a missing, surplus, renamed or moved row, and the
  // failure shows both orders.
  EXPECT_EQ(keyCells, Texts(keys.MemberNames()));
}

// Each fold runs from left to right, so all the tables load before the first layout is compared. A
// table that can't load throws from InitDate and ends the test there. The empty keys and columns
// only select the enumeration that SpellingOf describes.
template <class... Tables>
void ExpectAllLoad() {
  (Tables::Instance->InitDate(), ...);
  (ExpectLayout(SpellingOf(typename Tables::Key{}), SpellingOf(typename Tables::Column{})), ...);
  // A CSV file in the folder that isn't among `Tables` would go unchecked, so the counts must
  // agree: whoever adds a file has to add its table to the list as well.
  EXPECT_EQ(Resources::List("Data/GameData", ".csv").size(), sizeof...(Tables));
}

// Checks a reward that a row gives: an id from 1 to 8 and an amount above zero. Id 0 is refused
// here, though a gift code may use it. T{} is the first column, which holds the row's key, so a
// failure names its row.
template <class K, class T>
void ExpectReward(const TableRow<K, T>& row, T id, T amount) {
  EXPECT_THAT(row.Int(id), AllOf(Ge(1), Le(8))) << row[T{}];
  EXPECT_GT(row.Int(amount), 0) << row[T{}];
}

/// The numbers in `column` of a piece and of all that it becomes, hit after hit.
template <class Table>
std::vector<int> Chain(std::string_view first, typename Table::Column next, typename Table::Column column) {
  std::vector<int> numbers;
  // The first piece is looked up by its name, so a misspelt one throws instead of giving an empty
  // chain.
  std::optional key = Table::Instance->GetContentByKey(first).Key();
  // Rows that lead back to each other would never end the chain. The limit lets it grow to one
  // number more than there are keys, which no chain without a repeat can reach: two rows that name
  // each other give three numbers, and the comparison with the expected list fails.
  while (key && std::ssize(numbers) <= EnumCount<typename Table::Key>()) {
    numbers.push_back(Table::Instance->Int(*key, column));
    // An empty cell gives no link, and that ends the chain.
    key = Table::Instance->GetContentByKey(*key).Link(next);
  }
  return numbers;
}

// Works for the chest tables, which share ChestColumn. Each row must hold a valid reward, and each
// of the cards 1, 2 and 3 needs at least one row, with no row for another card. The set sorts the
// positions and drops repeats, so the order of the rows doesn't matter.
template <class Table>
void ExpectEveryRowCanBeDrawn() {
  std::set<int> cards;
  for (const auto& row : Table::Instance->Rows()) {
    ExpectReward(row, ChestColumn::Reward, ChestColumn::Number);
    EXPECT_GE(row.Int(ChestColumn::Weight), 2);  // The draw takes one chance from a card's last row.
    cards.insert(row.Int(ChestColumn::Pos));
  }
  EXPECT_THAT(cards, ElementsAre(1, 2, 3));
}

TEST_F(ShippedTablesTest, EveryTableLoadsAndFollowsItsEnumerations) {
  ExpectAllLoad<DataAudio, DataChampionLevel, DataConfigADSWindow, DataConfigBuyProp, DataConfigChristmas,
                DataConfigDifficulty, DataConfigGameShop, DataConfigLevelChest, DataConfigPetTask, DataConfigPet_maozi,
                DataConfigPet_shipin, DataConfigPet_yifu, DataConfigSign7, DataConfigStarChest, DataConfigTreasureChest,
                DataConfigWinAD, DataGameCollect, DataGameDown, DataGameFloor, DataGameObj, DataGameTop, DataGiftcode,
                DataLanguageEN>();
}

TEST_F(ShippedTablesTest, TextsThatTakeANumberHaveAPlaceForIt) {
  using enum LanguageENKey;
  // These texts must hold exactly one @, the place of the number. The expression has to match the
  // whole text, so "Level @" passes and "@ of @" fails. For the other keys an @ is an error, and
  // so is an empty text. A text that gains or loses its number must be moved in or out of this
  // set.
  const std::set numbered{LevelScene_levelbtn, LevelChest_tip, Play_title,       PropUnlock_title,
                          Puzzle_title,        Signin_day,     StarChestTip_tip, Win_title};
  for (const auto& row : DataLanguageEN::Instance->Rows()) {
    EXPECT_THAT(row[LanguageENType::Text], MatchesRegex(numbered.contains(row.Key()) ? "[^@]*@[^@]*" : "[^@]+"));
  }
}

TEST_F(ShippedTablesTest, ChampionStagesAreDifferentLevels) {
  std::set<int> levels;
  for (const auto& row : DataChampionLevel::Instance->Rows()) levels.insert(row.Int(ChampionLevelType::Level));
  // A level used twice is stored once, which leaves the set smaller than the number of keys.
  EXPECT_EQ(std::ssize(levels), EnumCount<ChampionLevelKey>());
  EXPECT_THAT(levels, testing::Each(AllOf(Ge(101), Le(2000))));
}

TEST_F(ShippedTablesTest, EveryDrawHasSomethingToGive) {
  ExpectEveryRowCanBeDrawn<DataConfigStarChest>();
  ExpectEveryRowCanBeDrawn<DataConfigLevelChest>();
  ExpectEveryRowCanBeDrawn<DataConfigTreasureChest>();

  std::map<int, int> weights;
  for (const auto& row : DataConfigWinAD::Instance->Rows()) {
    using enum ConfigWinADType;
    ExpectReward(row, Reward, Number);
    // The first row of a position stores its weight, and emplace leaves it alone for later rows
    // and returns the stored one. So all rows of a position must agree: a 5 followed by a 7
    // compares 5 with 7 and fails.
    EXPECT_EQ(weights.emplace(row.Int(Pos), row.Int(Weight)).first->second, row.Int(Weight));
  }
  EXPECT_THAT(weights, ElementsAre(testing::Pair(1, Ge(2)), testing::Pair(2, Ge(2)), testing::Pair(3, Ge(2))));

  std::set<std::string> videos;
  for (const auto& row : DataConfigADSWindow::Instance->Rows()) {
    using enum ConfigADSWindowType;
    ExpectReward(row, id1, num1);
    // Only the rows with pos 3 must have a second reward; in the others these cells aren't read.
    if (row.Int(pos) == 3) ExpectReward(row, id2, num2);
    videos.insert(row[type] + " " + row[pos]);
  }
  // Three types and three positions allow just nine different strings, so nine distinct matches
  // mean that no combination is absent.
  EXPECT_THAT(videos, AllOf(testing::SizeIs(9), testing::Each(MatchesRegex("type[123] [123]"))));
}

TEST_F(ShippedTablesTest, FixedRewardsParse) {
  for (const auto& row : DataConfigSign7::Instance->Rows()) {
    using enum ConfigSign7Type;
    ExpectReward(row, Reward1, Number1);
    for (const auto& [id, amount] : {std::pair{Reward2, Number2}, {Reward3, Number3}, {Reward4, Number4}}) {
      // The first reward is required, the other three are optional. An empty id means there is
      // none, and its amount isn't read.
      if (!row[id].empty()) ExpectReward(row, id, amount);
    }
  }
  for (const auto& row : DataConfigDifficulty::Instance->Rows()) {
    using enum ConfigDifficultyType;
    ExpectReward(row, id1, num1);
    ExpectReward(row, id2, num2);
  }
  std::set<int> codes;
  for (const auto& row : DataGiftcode::Instance->Rows()) {
    // insert reports false for a CodeID that an earlier row has used.
    EXPECT_TRUE(codes.insert(row.Int(GiftcodeType::CodeID)).second);
    // The gift-code window has room for two rows of three.
    EXPECT_THAT(row.List(GiftcodeType::Package, '|'),
                testing::AllOf(testing::SizeIs(testing::Le(6)), testing::Each(MatchesRegex("[0-8]_[1-9][0-9]*"))));
  }
}

TEST_F(ShippedTablesTest, ProductsAreDistinctAndPricesParse) {
  std::set<std::string> products;
  for (const auto& row : DataConfigGameShop::Instance->Rows()) {
    using enum ConfigGameShopType;
    // Int throws on a cell that is no integer, so this loop also proves that each of these columns
    // is filled in.
    for (const auto column : {Type, Gold, LifeTime, Prop1, Prop2, Prop3, Prop4, Prop5, Prop6, Prop7, NoAD}) {
      EXPECT_GE(row.Int(column), 0);
    }
    EXPECT_THAT(row[Price], MatchesRegex("\\$[0-9]+\\.[0-9]{2}"));
    // The row s3s1 needs no store ids, but its numbers and its price are checked like the others.
    if (row.Key() == ConfigGameShopKey::s3s1) continue;
    for (const auto store : {GoogleID, IosID}) {
      // Both stores share one set, so an id may not come back in another row or in the other
      // store's column.
      EXPECT_TRUE(!row[store].empty() && products.insert(row[store]).second) << row[ID];
    }
  }
  for (const auto& row : DataConfigBuyProp::Instance->Rows()) {
    using enum ConfigBuyPropType;
    // With a Price1 of 100, Price3 may be 299 but not 300, and Price9 must then stay below 897.
    EXPECT_LT(row.Int(Price3), 3 * row.Int(Price1));
    EXPECT_LT(row.Int(Price9), 3 * row.Int(Price3));
  }
}

TEST_F(ShippedTablesTest, PiecesWearDownThroughTheIdsThatChooseTheirEffects) {
  // Each entry names the piece to start from, the function that its whole chain must share, and
  // the ids in the order in which hits reach them. S4 passes through 10, 9, 8 and 7, while SJ1
  // counts upwards from 53 to 57.
  const struct {
    const char* first;
    int function;
    std::vector<int> ids;
  } pieces[] = {
      {"A", 0, {0}},
      {"F", 0, {5}},
      {"G", 0, {6}},
      {"S4", 0, {10, 9, 8, 7}},
      {"Z4", 0, {24, 23, 22, 21}},
      {"Y2", 1, {32, 31}},
      {"J", 2, {40}},
      {"H", 0, {41}},
      {"CM", 3, {42}},
      {"YU3", 4, {45, 44, 43}},
      {"YU6", 5, {48, 47, 46}},
      {"MFG2", 6, {50, 49}},
      {"MB", 7, {51}},
      {"MQ", 0, {52}},
      {"SJ1", 8, {53, 54, 55, 56, 57}},
      {"SJ6", 9, {58, 59, 60, 61, 62}},
  };
  for (const auto& [first, function, ids] : pieces) {
    using enum GameObjType;
    EXPECT_EQ(Chain<DataGameObj>(first, s_NextLevelKey, id), ids);
    EXPECT_THAT(Chain<DataGameObj>(first, s_NextLevelKey, i_Function), testing::Each(function)) << first;
  }
  // A cherry is drawn only under covers of the types 1 and 2.
  EXPECT_THAT(Chain<DataGameTop>("A4", GameTopType::s_NextLevel, GameTopType::type), ElementsAre(2, 2, 2, 1));
  EXPECT_THAT(Chain<DataGameTop>("B5", GameTopType::s_NextLevel, GameTopType::type), ElementsAre(9, 8, 7, 6, 5));
  EXPECT_THAT(Chain<DataGameDown>("ICE4", GameDownType::s_NextLevelKey, GameDownType::id), ElementsAre(4, 3, 2, 1));
  for (const auto& row : DataGameCollect::Instance->Rows()) {
    EXPECT_THAT(row.Int(GameCollectType::i_Num), AnyOf(1, 2, 4, 6, 9));
    // This holds in both directions: a key that ends in "_2" may not have direction 1, and any
    // other key must have it.
    EXPECT_EQ(row.Int(GameCollectType::i_Direction) != 1, row[GameCollectType::key].ends_with("_2"));
  }
}

// A name that a row makes and nothing answers shows an empty cell, a piece without its effect or silence, or throws in
// the middle of a level; so every name that a table, a goal, a day or an episode can make is looked up here.
TEST_F(ShippedTablesTest, EveryPictureEffectAndSoundThatARowNamesExists) {
  // Names are gathered instead of failing one by one, so a single run lists everything that is
  // absent.
  std::vector<std::string> missing;
  const auto need = [&missing](bool found, std::string_view name) {
    if (!found) missing.emplace_back(name);
  };
  const auto picture = [&need](const std::string& path) { need(bool(Sprite::Find(path)), path); };
  const auto effect = [&need](const std::string& path) { need(bool(Template::Find(path)), path); };
  const auto sound = [&need](const std::string& name) {
    // An empty cell means that the row has no sound.
    if (!name.empty()) need(bool(AudioClip::Find("Audio/" + name)), "Audio/" + name);
  };
  const std::string element = "GameScene/GameObj/Element/";

  for (const auto& row : DataGameObj::Instance->Rows()) {
    const PieceInfo& piece = PieceInfo::Of(row.Key());
    // PieceInfo has already looked the pictures up, so only the result is tested, and the row's
    // own name is reported.
    need(bool(piece.picture), row[GameObjType::s_ResName]);
    need(bool(piece.goalPicture), row[GameObjType::s_ResName2]);
    // A captive's look depends on which of the two covers holds it.
    const std::vector<std::string> looks = piece.function == PieceFunction::Captive
                                               ? std::vector{piece.animation + "1", piece.animation + "2"}
                                               : std::vector{piece.animation};
    for (const std::string& look : looks) {
      // A piece may do without an animation. A captive may not: its looks end in 1 or 2, so they
      // are never empty and are always looked up.
      if (!look.empty()) effect(look);
    }
    sound(row[GameObjType::s_SoundName]);
  }
  for (const auto& row : DataGameTop::Instance->Rows()) {
    picture(element + "Top/" + row[GameTopType::s_ResName]);
    sound(row[GameTopType::s_SoundName]);
    // A crate of strength n bursts with its own splinters, and its boards fly off with their own clip.
    const std::string strength = row[GameTopType::key].substr(1);
    // The strength is the key without its first letter, "5" for B5. Rows of other letters, and a
    // plain "B" with nothing after it, have no splinters to find.
    if (!row[GameTopType::key].starts_with('B') || strength.empty()) continue;
    effect("FXPre/Remove/xiangzi/fx_xiangzi_lizi_" + strength);
    const std::string clip = "dengji_" + strength + "b";
    // The clip of B5 is "dengji_5b". All strengths share one skeleton, so a clip can be absent
    // although the skeleton loads.
    need(SkeletonData::Load("FXPre/Remove/xiangzi/crate").FindClip(clip) != nullptr, clip);
  }
  for (const auto& row : DataGameDown::Instance->Rows()) {
    // An animation takes the place of the picture, so s_ResName is looked up only when s_Anim is
    // empty.
    if (row[GameDownType::s_Anim].empty()) {
      picture(element + "Down/" + row[GameDownType::s_ResName]);
    } else {
      effect(row[GameDownType::s_Anim]);
    }
    sound(row[GameDownType::s_SoundName]);
  }
  for (const auto& row : DataGameCollect::Instance->Rows()) {
    picture(element + "Collect/" + row[GameCollectType::s_ResName]);
    sound(row[GameCollectType::s_SoundName]);
  }

  // Every reward id of the economy, 0 being the gift codes' minutes of infinite lives.
  for (int id = RewardObj::kInfiniteLife; id <= RewardObj::kGold; ++id) EXPECT_NO_THROW(RewardObj::Icon(id)) << id;
  // A booster's row is "A" and its id.
  for (int id = 1; id <= EnumCount<ConfigBuyPropKey>(); ++id) picture(fmt::format("Prop/target_icon_{}c", id));
  // The shop lists the bundles (type 1) and the gold (type 2).
  for (const auto& row : DataConfigGameShop::Instance->Rows()) {
    if (row.Int(ConfigGameShopType::Type) <= 2) picture("UI/ShopWindow/" + row[ConfigGameShopType::icon]);
  }
  for (int day = 1; day <= EnumCount<ConfigSign7Key>(); ++day)
    picture(fmt::format("UI/SigninWindow/sign_icon_{}", day));
  // The pictures are numbered by the enumerator's value. A goal added outside this range would not
  // be checked until the bounds are moved.
  for (int goal = static_cast<int>(GoalType::SpreadHoney); goal <= static_cast<int>(GoalType::MakeToast); ++goal) {
    picture(fmt::format("Target/target_{}", goal));
  }
  // Episodes count from 1, and each entry of kBackgroundLevels needs both an open and a locked
  // picture.
  for (int number = 1; number <= std::ssize(kBackgroundLevels); ++number) {
    picture(Episode{number}.PicturePath());
    picture(Episode{number}.LockedPicturePath());
  }
  EXPECT_THAT(missing, testing::IsEmpty());
}

}  // namespace
}  // namespace mirvo

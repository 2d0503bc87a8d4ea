/*
 * Plays small drawn boards to check how obstacles, covers and special pieces take hits. A test
 * begins a level, strikes cells and lets the cascade settle, then reads the items, covers, ice,
 * animation clips or goal count. Whether a test waits between strikes matters, because several
 * pieces react once a cascade or ignore hits while they animate. `Strike` lets no time pass, while
 * `Hit` runs the board until it is at rest. Refills are waffles, shown as "H", so an "H" in an
 * expected drawing can be a new piece.
 */
#include "board/pieces/candy_obj.h"
#include "board/pieces/piece_info.h"
#include "config/audio_table.h"
#include "engine/audio/audio_source.h"
#include "engine/skeleton/skeleton.h"
#include "framework/audio/audio_play_manager.h"
#include "level/game_scene.h"
#include "level/game_scene_fx.h"
#include "level/game_scene_prop.h"
#include "profile/user_data.h"
#include "support/board_test.h"

namespace mirvo {
namespace {

class ObstaclesTest : public BoardTest {
 protected:
  /// Refills with waffles, which set off no cascade. These boards have no move, and the player holds a hammer, so that
  /// they are not given up as lost.
  void Begin(TestLevel level) {
    level.spawn = {{"H", 100}};
    // Given only when there is none, so that tests which begin several levels do not pile up
    // hammers.
    if (UserData::Instance->GetUserPropByID(GameSceneProp::kHammer) == 0) {
      UserData::Instance->AddUserPropByID(GameSceneProp::kHammer, 1);
    }
    Start(level);
  }

  /// As the hammer does.
  static void Strike(Cell cell) { Board().GetCandy(cell)->TakeNow(-1); }

  void Hit(Cell cell, int times = 1) {
    for (int hit = 0; hit < times; ++hit) {
      Strike(cell);
      // Long enough for a clam to finish opening, so that the next hit counts.
      RunSeconds(0.8);
      Settle();
    }
  }

  /// Hits the cell as `Hit` does, and names the sounds among `heard` that began meanwhile.
  std::vector<AudioKey> HitAndListen(Cell cell, std::span<const AudioKey> heard) {
    std::vector<AudioKey> began;
    // The sources and clips heard in the previous frame. A pair that is in it has merely gone on
    // playing.
    std::vector<std::pair<Ref<AudioSource>, AudioClip>> playing;
    Strike(cell);
    // 48 frames are the 0.8 s of `Hit` at 60 frames a second, taken one by one so that short
    // sounds are not missed.
    for (int frame = 0; frame < 48; ++frame) {
      RunFrames(1);
      std::vector<std::pair<Ref<AudioSource>, AudioClip>> now;
      for (const Ref<AudioSource>& source : AudioPlayManager::Instance->object->GetAllInChildren<AudioSource>()) {
        if (!source->IsPlaying()) continue;
        // Source and clip are kept together, so a source that changes to another clip counts as a
        // new sound.
        now.emplace_back(source, source->clip);
        if (std::ranges::find(playing, now.back()) != playing.end()) continue;
        for (const AudioKey key : heard) {
          const std::string& name = DataAudio::Instance->GetContentByKeyAndType(key, AudioType::name);
          if (source->clip == AudioClip::Find("Audio/" + name)) began.push_back(key);
        }
      }
      // Replaced, not added to, so that a clip which stops and later starts again is counted
      // twice.
      playing = std::move(now);
    }
    Settle();
    return began;
  }

  static std::string ClipOf(Ref<Object> figure) {
    // A piece without a figure gives an empty text, which lets a test expect that there is none.
    return figure ? figure->GetInChildren<Skeleton>()->CurrentClip() : "";
  }
  static std::string ClipAt(Cell cell) { return ClipOf(Board().GetCandy(cell)->Anim); }

  int CollectedOf(int goal) {
    // Collected pieces that are still on their way must arrive first, or the count would come out
    // too low.
    RunUntil([] { return GameScene::Instance->iTargetMoveNum == 0; });
    return goal - GameScene::Instance->StillWanted();
  }
};

TEST_F(ObstaclesTest, LayeredPiecesGoDownTheirChainsAndCountOnce) {
  const struct {
    std::vector<std::string> chain;
    int goalType;
    // A chain that is the goal counts once, however many layers it has. The others must leave the
    // count at nothing.
    int collected;
  } cases[] = {
      {{"S4", "S3", "S2", "S1"}, 5, 1},
      {{"Z4", "Z3", "Z2", "Z1"}, 7, 0},
      {{"Y2", "Y1"}, 7, 0},
      {{"YU3", "YU2", "YU1"}, 7, 1},
      {{"YU6", "YU5", "YU4"}, 7, 0},
      {{"MFG2", "MFG1"}, 7, 0},
      {{"SJ1", "SJ2", "SJ3", "SJ4", "SJ5"}, 7, 0},
      {{"SJ6", "SJ7", "SJ8", "SJ9", "SJ10"}, 7, 0},
  };
  for (const auto& [chain, goalType, collected] : cases) {
    SCOPED_TRACE(chain.front());
    // Closed from above, so that no refill brings another goal piece.
    Begin({.obj = {"# # #", chain.front() + " H H"}, .goalType = goalType, .goal = {goalType == 5 ? "S1" : "YU1", 9}});
    for (const std::string& key : chain) {
      ASSERT_EQ(At({0, 0}), key);
      const Ref<Candy> piece = Board().GetCandy(0, 0);
      // A stage may be drawn by a skeleton or by a plain sprite, but one of the two has to be
      // there.
      EXPECT_TRUE(piece->Anim || (piece->candySprite->IsEnabled() && piece->candySprite->sprite)) << key;
      // The goal must not move before the last layer goes, and this is checked ahead of each hit.
      EXPECT_EQ(CollectedOf(9), 0);
      Hit({0, 0});
    }
    // The holes above let nothing fall in, so the cell stays empty.
    EXPECT_EQ(At({0, 0}), ".");
    EXPECT_EQ(CollectedOf(9), collected);
  }
}

TEST_F(ObstaclesTest, EveryHitOnAChainMakesItsSound) {
  using enum AudioKey;
  const struct {
    GameObjKey first;
    // One entry for each hit that makes a sound, from the first stage to the last.
    std::vector<AudioKey> sounds;
  } cases[] = {
      {GameObjKey::S4, {obj_bear, obj_bear, obj_bear, obj_bear}},
      {GameObjKey::Z4, {obj_cookie, cookie_1, cookie_1, cookie_1}},
      {GameObjKey::Y2, {obstacle_heart_pie, obstacle_heart_pie}},
      {GameObjKey::YU3, {obj_fishbox_3, obj_fishbox_2, obj_fishbox}},
      {GameObjKey::YU6, {obj_fishbox_3, obj_fishbox_2, obj_fishbox}},
      {GameObjKey::MFG2, {obj_honeypot_2, obj_honeypot}},
      // Pots grow in silence.
      {GameObjKey::SJ1, {}},
      {GameObjKey::SJ6, {}},
  };
  constexpr AudioKey kObstacleSounds[] = {obj_bear,      obj_cookie,    cookie_1,     obstacle_heart_pie, obj_fishbox,
                                          obj_fishbox_2, obj_fishbox_3, obj_honeypot, obj_honeypot_2};

  // Every chain of the table is here: each piece that some hit leaves behind and that no hit makes.
  std::vector<GameObjKey> made, firsts;
  for (int index = 0; index < EnumCount<GameObjKey>(); ++index) {
    // "S4" leaves "S3", so "S3" is made and does not begin a chain. No piece leaves "S4", so it
    // does.
    if (const auto next = PieceInfo::Of(static_cast<GameObjKey>(index)).next) made.push_back(*next);
  }
  for (int index = 0; index < EnumCount<GameObjKey>(); ++index) {
    const auto key = static_cast<GameObjKey>(index);
    if (PieceInfo::Of(key).next && std::ranges::find(made, key) == made.end()) firsts.push_back(key);
  }
  std::vector<GameObjKey> listed;
  for (const auto& each : cases) listed.push_back(each.first);
  // A chain added to the piece table fails here until its sounds are listed above.
  EXPECT_THAT(firsts, ::testing::UnorderedElementsAreArray(listed));

  for (const auto& [first, sounds] : cases) {
    SCOPED_TRACE(EnumName(first));
    Begin({.obj = {"# # #", std::string(EnumName(first)) + " H H"}});
    std::vector<AudioKey> heard;
    // Follows the table from stage to stage. The last stage has no next piece but is still hit,
    // which empties the cell.
    for (std::optional<GameObjKey> key = first; key; key = PieceInfo::Of(*key).next) {
      ASSERT_EQ(At({0, 0}), EnumName(*key));
      const std::vector<AudioKey> hit = HitAndListen({0, 0}, kObstacleSounds);
      // Checked for each hit, so that a failure names the stage where two sounds began.
      EXPECT_LE(hit.size(), 1u) << EnumName(*key);
      heard.insert(heard.end(), hit.begin(), hit.end());
    }
    EXPECT_EQ(At({0, 0}), ".");
    // Names make a failed comparison readable, where bare enum values would print as numbers.
    const auto names = [](const std::vector<AudioKey>& keys) {
      std::vector<std::string_view> names;
      names.reserve(keys.size());
      for (const AudioKey key : keys) names.push_back(EnumName(key));
      return names;
    };
    EXPECT_EQ(names(heard), names(sounds));
  }
}

TEST_F(ObstaclesTest, AMatchHitsWhatLiesBesideItOnce) {
  Begin({.obj = {"Z3 Z3 A  Z3", "A  A  B  Z3", "Z3 Y2 H  Z3"}});
  // Brings the "A" down from the top row to complete three in the middle row.
  Swap({2, 2}, {1, 2});
  Settle();
  // Down by one layer only: a match beside a cookie counts as a single hit.
  EXPECT_EQ(At({2, 0}), "Z2");
  EXPECT_EQ(At({2, 1}), "Z2");
  EXPECT_EQ(At({1, 3}), "Z2");
  EXPECT_EQ(At({0, 0}), "Z2");
  EXPECT_EQ(At({0, 1}), "Y1");
  EXPECT_EQ(At({0, 2}), "H");
  EXPECT_EQ(At({0, 3}), "Z3") << "a corner is not beside it";
  EXPECT_EQ(At({2, 3}), "Z3");
}

TEST_F(ObstaclesTest, OnlySomePiecesMindASpecialBesideThem) {
  using enum SkillType;
  const struct {
    const char* key;
    SkillType takenBy;
    bool hit;
  } cases[] = {{"Z2", None, true},   {"Z2", SkillH, false}, {"Z2", SkillT, false}, {"Z2", SkillC, true},
               {"MB", SkillH, true}, {"MQ", SkillV, false}, {"H", None, false}};
  for (const auto& [key, takenBy, hit] : cases) {
    Begin({.obj = {std::string(key) + " A H"}});
    // Set before the strike, because it tells the neighbours what kind of hit removed the item.
    Board().GetCandy(0, 1)->removeBySkil = takenBy;
    Strike({0, 1});
    // Read at once, with no frame in between. The lock serves as the sign that the neighbour was
    // hit.
    EXPECT_EQ(Board().GetCandy(0, 0)->bStrawberryLock, hit) << key << " beside " << EnumName(takenBy);
  }
}

TEST_F(ObstaclesTest, ObstaclesPassNoHitOnButAColourBombDoes) {
  Begin({.obj = {"Z2 Z1 H G Z2"}, .down = {". ICE2 . ICE2 ."}});
  // The broken "Z1" leaves both the cookie beside it and the ice under it whole. The colour bomb
  // at (0, 3) takes a layer from each.
  Hit({0, 1});
  Hit({0, 3});
  EXPECT_EQ(At({0, 0}), "Z2");
  EXPECT_EQ(At({0, 4}), "Z1");
  EXPECT_EQ(UnderLayer(), Drawing{". ICE2 . ICE1 ."});
}

TEST_F(ObstaclesTest, TheSecondOfTwoColourBombsBreaksItsIce) {
  Begin({.obj = {"G G H"}, .down = {"ICE2 ICE2 ."}});
  Swap({0, 0}, {0, 1});
  Settle();
  // Only the first cell is compared, since this test is about the ice there.
  EXPECT_THAT(UnderLayer().front(), testing::StartsWith("ICE1"));
}

TEST_F(ObstaclesTest, ACoverTakesTheHitInPlaceOfAnyPiece) {
  for (const std::string key : {"A", "A-", "A+", "G", "Z2", "Z1", "YU1", "MFG1", "MB", "MQ", "SJ5"}) {
    SCOPED_TRACE(key);
    Begin({.obj = {key + " SJ2 B"}, .top = {"B2 . ."}});
    Hit({0, 0});
    // The pot next door must not change either, which matters most for "SJ5", since a full-grown
    // pot takes others of its set.
    EXPECT_EQ(Items(), Drawing{key + " SJ2 B"});
    EXPECT_EQ(Covers(), Drawing{"B1 . ."});
    // An untouched magic ball is at level 1 and the other pieces add nothing, so a sum of 1 means
    // that the hit reached neither counter.
    EXPECT_EQ(Board().GetCandy(0, 0)->mqLevel + Board().GetCandy(0, 0)->breadmakerIndex, 1);
  }
}

TEST_F(ObstaclesTest, ACherryGoesWithTheLastOfItsJelly) {
  Begin({.obj = {"J H J"}, .top = {"A2 . A1"}, .goalType = 3, .goal = {"J", 2}});
  // The first hit takes one of two layers of jelly and changes the cherry's figure. The second
  // takes the last layer and the cherry with it, and a waffle fills the cell.
  Hit({0, 0});
  EXPECT_EQ(Board().GetCandy(0, 0)->Anim->name, "cherry_1");
  Hit({0, 0});
  EXPECT_EQ(Items(), Drawing{"H H J"});
  EXPECT_EQ(CollectedOf(2), 1);
}

TEST_F(ObstaclesTest, AStrawberryBoxGivesOneBerryACascadeAndGoesWithTheEighth) {
  // The goal of 20 lies well above the eight berries of one box, so the level is not won halfway.
  Begin({.obj = {"CM:1 CM:2 H", "CM:3 CM:4 H"}, .goalType = 6, .goal = {"CM", 20}});
  // All four parts are struck within one cascade, and together they give one berry.
  for (const Cell part : CellRange({0, 0}, {1, 1})) Strike(part);
  Settle();
  EXPECT_EQ(CollectedOf(20), 1);

  // Each hit settles before the next, so these four give one berry each: 1 + 4 = 5.
  for (const Cell part : CellRange({0, 0}, {1, 1})) Hit(part);
  EXPECT_EQ(CollectedOf(20), 5);
  // These bring the count to seven, and the box has to be there still.
  Hit({0, 1}, 2);
  EXPECT_EQ(Items(), (Drawing{"CM CM H", "CM CM H"}));
  EXPECT_EQ(Board().GetCandy(1, 0)->fxParent->ChildCount(), 1);
  Hit({0, 1});
  EXPECT_EQ(Items(), (Drawing{"H H H", "H H H"}));
  EXPECT_EQ(CollectedOf(20), 8);
}

TEST_F(ObstaclesTest, AClamIgnoresHitsWhileItOpens) {
  Begin({.obj = {"YU3 H H"}});
  Strike({0, 0});
  RunSeconds(0.5);
  // Half a second after the first hit the clam is still opening, so this one is lost. The strike
  // at 0.8 s counts.
  Strike({0, 0});
  EXPECT_EQ(At({0, 0}), "YU2");
  RunSeconds(0.3);
  Strike({0, 0});
  EXPECT_EQ(At({0, 0}), "YU1");
}

TEST_F(ObstaclesTest, AToasterStaysAndMakesOneSliceACascade) {
  Begin({.obj = {"MB H H"}, .goal = {"MB", 9}});
  for (const char* clip : {"breadmaker_01", "breadmaker_02", "breadmaker_01"}) {
    Strike({0, 0});
    // The second strike in the same cascade must add nothing: three rounds of two strikes give
    // three slices.
    Strike({0, 0});
    EXPECT_EQ(ClipAt({0, 0}), clip);
    // Ends the cascade, so that the toaster can give again in the next round.
    Settle();
  }
  EXPECT_EQ(CollectedOf(9), 3);
}

TEST_F(ObstaclesTest, AFullGrownPotTakesThePotsOfItsSetOneByOne) {
  Begin({.obj = {"SJ1 H   SJ7 SJ1", "SJ5 SJ2 SJ3 SJ6"}});
  // The block of three cells around (0, 0) covers this whole board of two rows by four.
  const auto potsLeft = [] {
    return std::ranges::count_if(Board().GetRound(0, 0, 3),
                                 [](Ref<Candy> item) { return item->key.starts_with("SJ"); });
  };
  Strike({0, 0});
  // "SJ5" goes at once and leaves six of the seven pots. The other three of its set that it
  // reaches follow one at a time.
  for (const int left : {6, 5, 4, 3}) {
    EXPECT_EQ(potsLeft(), left);
    // Pots go 0.05 s apart. The first wait is half a step longer, so that each count falls between
    // two of them.
    RunSeconds(left == 6 ? 0.075 : 0.05);
  }
  Settle();
  // "SJ7" and "SJ6" belong to the other set, and they cut the "SJ1" at the top right off from its
  // own.
  EXPECT_EQ(At({1, 2}) + At({1, 3}) + At({0, 3}), "SJ7SJ1SJ6");
}

TEST_F(ObstaclesTest, SticksJoinAPotToItsOwnSet) {
  Begin({.obj = {"SJ1 SJ3 SJ10", "SJ2 SJ5 H"}});
  const struct {
    Cell cell;
    // The clip numbers run against growth: stage 1 shows "05", and "SJ10", the last stage of its
    // set, shows "01".
    const char* plant{};
    // A pot draws sticks to the right and downwards only: "01_1" for right, "01_2" for down and
    // "01_3" for both. "SJ3" has none towards "SJ10", which is of the other set.
    const char* stick{};
  } pots[] = {{{1, 0}, "05", "01_3"}, {{1, 1}, "03", "01_2"}, {{1, 2}, "01", ""}, {{0, 0}, "04", "01_1"}};
  for (const auto& [cell, plant, stick] : pots) {
    EXPECT_EQ(ClipAt(cell), plant);
    EXPECT_EQ(ClipOf(Board().GetCandy(cell)->Anim2), stick);
  }
}

TEST_F(ObstaclesTest, EveryThirdHitOnAMagicBallClearsTheCommonestColour) {
  Begin({.obj = {"MQ A H A B MQ"}});
  // Two hits only fill the ball, so nothing on the board may change yet.
  Hit({0, 0}, 2);
  EXPECT_EQ(Items(), Drawing{"MQ A H A B MQ"});
  EXPECT_EQ(ClipAt({0, 0}), "fx_moqiu_03_static");

  Strike({0, 0});
  // Strikes the second ball while the first is setting off its blast.
  Strike({0, 5});
  EXPECT_EQ(Board().GetCandy(0, 5)->mqLevel, 1) << "no ball fills during a blast";
  Settle();
  RunUntil([] { return !GameSceneFX::Instance->isUsingMQ; });
  // "A" lies there twice and the other colours once, so both "A" go and waffles take their places.
  EXPECT_EQ(Items(), Drawing{"MQ H H H B MQ"});
  EXPECT_EQ(ClipAt({0, 0}), "fx_moqiu_01_static");
}

TEST_F(ObstaclesTest, AMagicBallLeftInMidAnimationDoesNotJamTheNextLevel) {
  const TestLevel level{.obj = {"MQ MQ MQ"}};
  Begin(level);
  // Starts all three animations, and the level is left before a single frame has run.
  for (const Cell cell : AllCells()) Strike(cell);
  Board().ExitGame();
  Begin(level);
  for (const Cell cell : AllCells()) {
    Hit(cell);
    // A new ball is at level 1, so reaching 2 shows that each one still accepts hits.
    EXPECT_EQ(Board().GetCandy(cell)->mqLevel, 2);
  }
}

}  // namespace
}  // namespace mirvo

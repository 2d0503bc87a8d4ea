// The controller of the level scene. It sits beside the board and turns what happens there into what the player sees
// around it: the goal, the moves, the score and its stars, and the way to the win or the loss.
//
// Its goals, score, gifts of specials and win sequence each have a source file.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "board/board_types.h"
#include "board/level_file.h"
#include "engine/assets/sprite.h"
#include "engine/scene/object.h"
#include "platform/aliyun_log.h"

namespace mirvo {

class Candy;
class CollectObj;
class Image;
class Text;

/// What a level asks for. The numbers are those of the level files.
enum class GoalType {
  SpreadHoney = 1,
  UncoverPieces,
  FreeCaptives,
  BringDown,
  RemovePieces,
  PickStrawberries,
  FreeFish,
  MakeToast,
};

class GameScene : public Component {
 public:
  /// Empty outside the level scene.
  static inline Ref<GameScene> Instance;

  // Set by the template.
  /// Stands on the goal icon, and carries whatever flies there.
  Ref<Object> TargetMoveParent;
  Ref<Object> moveParent, targetParent;

  /// The goal was met and the level has been marked as won.
  bool isWin = false;
  /// The player has skipped the win bonus.
  bool clickWinContinue = false;
  int toScore = 0;
  /// The moves left, as last shown.
  int iMoveNum = 0;
  /// Goal pieces on their way to the goal icon.
  int iTargetMoveNum = 0;
  /// Refills of moves in this attempt: all of them, and those paid for with a video.
  int buyMoveNum = 0, buyMoveNumByAD = 0;
  /// 1 once the special offer has taken the buy-moves window's place in this attempt.
  int openSpecialOfferWindowNum = 0;

  // For the level's log.
  std::int64_t startTime = 0;
  int iAliyunMoveNum = 0, iAliyunUseMoveNum = 0;
  std::map<EMProps, int> dicUsePropCount;

  /// The board has been built: shows the goal, the moves and the stars.
  void InitGameUI();
  /// Places the boosters that the player has brought along.
  void InitProp();
  void RefreshMove(bool isShow);
  /// A move has ended with none left.
  void GameOver();
  /// Five more moves have been bought.
  void AddMove();
  /// The video of the gift button has been watched.
  void ADSRewardCallBack();
  /// The player refuses more moves: books the loss, once, before anything shows it. Nothing changes when its save is
  /// refused. False when the level was won.
  bool BookLoss();
  /// The player has refused more moves or quit: books the loss, once, and offers another try.
  void GiveUp(EMAdLocaltion interstitial, EMLevelState how);
  /// The celebration is over, and the win bonus may begin.
  void TipWinEnd();
  void LogLevel(EMLevelState state) const;

  /// A new special scores by its kind. Anything else scores `score` or, when that is 0, what a match does.
  void AddScore(SkillType kind, int score);

  // Goals. Each hook acts only on a level with its type of goal.
  /// Whether the goal is met, counting the pieces that are still in flight.
  bool GetGameWinByChange() const;
  /// What the goal display counts down.
  int StillWanted() const;
  int GetTarget7Num() const { return iTargetMaxCount - iTargetNum - iTargetMoveNum; }
  void RefreshTarget1(bool isInit);
  void RemoveTarget2(int row, int col, Ref<CollectObj> piece);
  void RemoveTarget3(int row, int col, Ref<Candy> item);
  void CheckRemoveTarget4(Ref<Candy> candy);
  void CheckRemoveTarget5(Ref<Candy> candy);
  void RemoveTarget6(Ref<Object> strawberry);
  void CheckRemoveTarget7(Ref<Candy> candy);
  void CheckRemoveTarget8(Ref<Candy> candy);

  // Services for the board.
  static void CameraShaker(float magnitude, float roughness, float fadeOutTime);
  static void DestroyCandyObject(Ref<Candy> obj, float time);

  void Describe(Schema& schema) override;

 private:
  static constexpr int kRefillMoves = 5;

  /// A goal piece as it sets off.
  struct Departure {
    GoalType type;
    Sprite picture;
    Vec2 position;
    int row = 0;
    float rotation = 0;
  };

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnClickBack();
  void OnClickDebug();
  void OnClickWin();
  void OnClickLose();
  Routine OpenIntro();

  Routine PlaceSpecial(SkillType kind);
  /// Blocks the board while it places them one after the other. The board waits a little after the last special, or
  /// after those that the caller `gaveBefore` this.
  Routine GiveSpecials(std::vector<SkillType> kinds, bool gaveBefore = false);
  static Routine LetItemsFall();
  Routine PlaceStartingSpecials();
  Routine PlaceRefillSpecials();

  /// A level is won or lost once.
  void StartWin();
  Routine GameWin();
  Routine WinBonus();
  Routine ConvertMoves();
  /// Fires the specials of one kind or, without one, of all kinds.
  Routine FireSpecials(std::optional<SkillType> kind);
  Routine FireUntilClean();
  void FlyTarget2();
  void PlayWin();
  void WinContinue();

  void InitTarget();
  void RefreshTarget(bool isInit);
  void UpTargetNum(int count);
  /// For the goals that are read off the board: honey still to spread, or pieces still lying there.
  int LeftOnBoard() const;
  void CountPiece();
  void Collect(const Departure& piece);
  void Fly(const Departure& piece);

  void InitScoreBar();
  void RollScore();
  void LightStar(Ref<Image> star);
  void FixStars();

  Ref<Object> top, WinContinueBtn;
  /// Takes the place of the count once that has run out.
  Ref<Object> targetDone;
  Ref<Image> background1, targetIcon, scoreProgress;
  Ref<Text> targetNum, moveText;
  /// The three marks on the score bar, and the stars that light up on them.
  std::vector<Ref<Object>> scoreStars;
  std::vector<Ref<Image>> litStars;

  /// The score that the bar shows, which rolls towards `toScore`.
  int nowScore = 0;
  int iTargetMaxCount = 0;
  /// Goal pieces counted so far, those in flight included.
  int iTargetNum = 0;
  /// The starting specials have been placed.
  bool isInit = false;
  /// The goal was met, or the player has given up.
  bool decided_ = false;
  /// The loss is booked, and another try offered.
  bool lost_ = false, retryOffered_ = false;
};

}  // namespace mirvo

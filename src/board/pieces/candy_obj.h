// The one kind of item there is. Its motion is in candy_motion.cpp, the chain from a hit to the pool in
// candy_removal.cpp, and what a hit does to each obstacle in candy_obstacles.cpp.
#pragma once

#include "board/pieces/candy.h"
#include "engine/tween/tween.h"

namespace mirvo {

class Collider;
class Skeleton;

class CandyObj final : public Candy {
 public:
  // The three phases in which a special forms.
  float time1 = 0.05f, time2 = 0.07f, time3 = 0.12f;
  float sacle1 = 1.5f, sacle2 = 1, sacle3 = 0.2f;

  void Reset() override;
  void InitRes(bool isSetCandy, int index) override;
  /// Shows the picture of another key.
  void InitResByKey(std::string_view otherKey);
  /// Of an animated piece.
  Ref<Skeleton> AnimSkeleton() const;

  void Spawn(Vec2 NewPos, bool isSelcet) override;
  void SetBackAnimation(Ref<Candy> other, bool isSelcet) override;
  void FallingAction(std::vector<Vec2> path) override;
  Ref<Candy> MakePortalCopy() override;
  void fallingActionChuanSong(std::vector<Vec2> path) override;
  void fallingActionChuanSong2(std::vector<Vec2> path) override;
  void MoveTo(Ref<Object> targetTrans) override;
  void MoveTo(Vec2 targetPos) override;

  void ChangeToSkilAnim() override;
  void CCShake() override;
  void ShowTip() override;
  void ShowTipMove(Ref<Candy> moveto, int layer) override;
  void PlaySwop(int Direction) override;
  void RefreshAnim() override;
  /// The pulse of a wrapped or square special that fires.
  void PlaySkillTAnim();
  /// The magic ball's blast is over.
  void MoqiuEnd();

  /// Gives way to a passing line, and comes back.
  void Nudge(Side side);
  void SetUpAnimation() { Nudge(Side::Up); }
  void SetDownAnimation() { Nudge(Side::Down); }
  void SetLeftAnimation() { Nudge(Side::Left); }
  void SetRightAnimation() { Nudge(Side::Right); }

  /// Is pushed aside by a blast, until `SetBackAnim`.
  void Push(Side side, float time, float move);
  void SetUpAnimation1(float time, float move) { Push(Side::Up, time, move); }
  void SetDownAnimation1(float time, float move) { Push(Side::Down, time, move); }
  void SetLeftAnimation1(float time, float move) { Push(Side::Left, time, move); }
  void SetRightAnimation1(float time, float move) { Push(Side::Right, time, move); }
  void SetUpLeftAnimation1(float time, float move) { Push(Side::LeftUp, time, move); }
  void SetUpRightAnimation1(float time, float move) { Push(Side::RightUp, time, move); }
  void SetDownLeftAnimation1(float time, float move) { Push(Side::LeftDown, time, move); }
  void SetDownRightAnimation1(float time, float move) { Push(Side::RightDown, time, move); }
  void SetBackAnim(float time);

  void WaitRemove(bool delayRemove, int byCandyType, float delayTime, bool affectD) override;
  void RemoveByGround(bool removeBySkill, SkillType skilltype) override;
  void UseSkill(SkillType skilltype, int byCandyType) override;
  void ChangeToSkill(SkillType type, bool initGameSkill, bool initCandy) override;
  void SetSkillSprite() override;
  /// Comes through a hit as it was.
  void ReStart();
  void Remove2() { LeaveCell(); }

  void Describe(Schema& schema) override;

 private:
  void Awake() override;
  void ShowPicture(Sprite picture, Sprite shadow = {});
  /// The strawberry box spans four cells, so its picture stays where it is.
  bool IsRigid() const { return objKey == GameObjKey::CM; }
  bool IsPot() const { return iFuction == PieceFunction::Pot || iFuction == PieceFunction::SecondPot; }
  float FormingTime() const { return time1 + time2 + time3; }

  // Motion.
  void SpawnEnd();
  void Exchange(Ref<Object> targetTrans);
  void Shake();
  void EndExchange() { moveState = CandyMoveState::None; }
  void FollowPath(std::vector<Vec2> path, float cellsPerPoint, Callback<> atEnd);
  void MoveEnd(int iCount);
  Ref<Candy> MakeCopy();
  Ref<Candy> HideBehindCopy();
  void ComeOutOfHiding();
  void ShakeStep();
  void CCShakePingPong();

  // Removal.
  Routine DelayedRemove(float delayTime, int byCandyType);
  Routine SkilWaitRemove(float delayTime);
  Routine ShakeRemove();
  void Remove(int byCandyType, bool isScale);
  void BackToIdle();
  bool CheckTopRemove();
  void CheckOtherRemove();
  void CheckRemoveObj(bool isScale);
  void RemovePlain(bool isScale);
  void ChangeToSkill();
  void FireSkill(int byCandyType);
  void RemoveEnd(bool isScale);
  void PlayRemoveSound();
  void PlayRemoveBySkillAnim();
  void PlayRemoveEff(bool isRemove);
  void PlayRemoveLightEff();
  void RemoveObj(bool isScale);
  void RemoveFromList();
  void Remove2End();

  // Obstacles.
  void HitLayeredPiece();
  void ChangeToNextLevel();
  Routine FishUnlock();
  void RemoveFish(bool isScale);
  void RemoveJar(bool isScale);
  void HitToaster();
  void BuildStrawberryBox();
  void HitStrawberryBox(bool isScale);
  void TakeStrawberry(bool isScale);
  void PlayPZ();
  void GetLinePZ(int byCandyType);
  void CheckLine(Cell cell, CandyList& candylist) const;
  void AddList(Ref<Candy> candy, CandyList& candylist) const;
  void HitMagicBall();
  void PlayMQAddLevel();
  void MQAddLevelEnd();

  Ref<Collider> collider_;
  Tween shakeStep_;
  /// The magic ball is not in the middle of rising a level.
  bool isAddMQEnd_ = true;
};

/// Every item is one.
inline CandyObj& AsObj(Ref<Candy> candy) { return static_cast<CandyObj&>(*candy); }

}  // namespace mirvo

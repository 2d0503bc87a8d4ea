/*
 * Parses the whole piece table into one list on first use and hands out references into it. A
 * lookup by text first finds the row's key, then takes the same path as a lookup by key.
 */
#include "board/pieces/piece_info.h"

#include "engine/core/per_run.h"
#include "engine/core/strings.h"

namespace mirvo {
namespace {

Sprite FindPicture(const std::string& name) { return Sprite::Find("GameScene/GameObj/Element/Candy/" + name); }

PieceInfo Parse(const DataGameObj::Row& row) {
  using enum GameObjType;
  const auto function = static_cast<PieceFunction>(row.Int(i_Function));
  return {.key = row.Key(),
          .candyType = row.Int(id),
          .function = function,
          .next = row.Link(s_NextLevelKey),
          // Only the first part of a box has a picture.
          .picture = FindPicture(row[s_ResName] + (function == PieceFunction::StrawberryBox ? "_1" : "")),
          .goalPicture = FindPicture(row[s_ResName2]),
          .animation = std::string(Trim(row[s_Anim])),
          .swaps = row.Flag(b_Change),
          .falls = row.Flag(b_Drop),
          .hitBySpecial = row.Flag(b_RemoveBySkill),
          .hitByNeighbour = row.Flag(b_ByGroundRemove),
          .hitBySpecialNeighbour = row.Flag(b_RemoveByGroundSkill)};
}

struct Pieces {
  Pieces() {
    // Rows are appended in table order while `Of` uses the key's number as the index, so row n
    // must hold key n. `at` throws for a key past the last row, but it cannot notice two rows that
    // have changed places.
    for (const DataGameObj::Row& row : DataGameObj::Instance->Rows()) byKey.push_back(Parse(row));
  }

  std::vector<PieceInfo> byKey;
};

}  // namespace

const PieceInfo& PieceInfo::Of(GameObjKey key) { return PerRun<Pieces>().byKey.at(static_cast<std::size_t>(key)); }

const PieceInfo& PieceInfo::Of(std::string_view key) { return Of(DataGameObj::Instance->GetContentByKey(key).Key()); }

}  // namespace mirvo

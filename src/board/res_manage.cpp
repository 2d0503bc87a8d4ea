/*
 * Lists the fields for the schema and keeps the first instance across scenes; a later one destroys
 * itself and leaves `Instance` alone.
 */
#include "board/res_manage.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(ResManage);

void ResManage::Describe(Schema& schema) {
  MIRVO_FIELDS(CornerSzie, InteriorCorner, LineCorner, OutSidelCorner, CandySprite, Candy_Sprite_Shadow, Skill_H,
               Skill_V, Skill_L, Skill_T);
}

void ResManage::Awake() {
  if (Instance) {
    object->Destroy();
    return;
  }
  Instance = this;
  object->KeepAcrossScenes();
}

}  // namespace mirvo

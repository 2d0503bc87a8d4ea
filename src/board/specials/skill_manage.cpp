/*
 * Picks the routine that carries out a special's effect. Single specials and the kinds made by
 * joining two go through the same switch, and the item is handed on unchanged.
 */
#include "board/specials/skill_manage.h"

namespace mirvo {

// The effect follows `skilltype`, whatever kind `candy` itself holds. A value without a case would
// fall through and do nothing, as None does.
void SkillManage::UseSkill(Ref<Candy> candy, SkillType skilltype, int candyType) {
  switch (skilltype) {
    case SkillType::None: return;
    case SkillType::SkillF: return UseSkillF(candy);
    case SkillType::SkillH: return UseSkillH(candy);
    case SkillType::SkillV: return UseSkillV(candy);
    case SkillType::SkillT: return UseSkillT(candy);
    // Only this case passes `candyType` on; the others drop it.
    case SkillType::SkillC: return UseSkillC(candy, candyType);
    case SkillType::Skill_HV: return UseSkillHV(candy);
    case SkillType::Skill_3_HV: return UseSkill3HV(candy);
    case SkillType::Skill_3_H: return UseSkill3H(candy);
    case SkillType::Skill_3_V: return UseSkill3V(candy);
    case SkillType::Skill_F_T: return UseSkillFT(candy);
    case SkillType::Skill_T_T: return UseSkillTT(candy);
    case SkillType::Skill_F_F: return UseSkillFF(candy);
    case SkillType::Skill_C_F: return UseSkillCF(candy);
    case SkillType::Skill_C_C: return UseSkillCC(candy);
    case SkillType::Skill_MFG: return UseSkillMFG(candy);
    case SkillType::Skill_MQ: return UseSkillMQ(candy);
  }
}

}  // namespace mirvo

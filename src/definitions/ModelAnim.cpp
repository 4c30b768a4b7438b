/*
 * Keeps the names of one animation set both as separate members and as one indexed list. The
 * constructor fills the members first, then copies them into names in a fixed order: the ten
 * single names take indices 0 to 9 and the attack names follow from 10. GetAnimOnID reads that
 * list and gives NO_ANIM for an index outside it.
 */
#include "definitions/ModelAnim.h"

#include <utility>

ModelAnim::ModelAnim(int id, std::string animIdle, std::string animWalkIdle, std::string animRunIdle,
                     std::string animDie, std::string animChargeUpIdle, std::string animChargeUpWalk,
                     std::string animReloadIdle, std::string animReloadWalk,
                     std::vector<std::string> attackNames, std::string animAttackWalk,
                     std::string animAttackDash)
    : id(id),
      attackNames(std::move(attackNames)),
      animAttackDash(std::move(animAttackDash)),
      animReloadWalk(std::move(animReloadWalk)),
      animReloadIdle(std::move(animReloadIdle)),
      animAttackWalk(std::move(animAttackWalk)),
      animWalkIdle(std::move(animWalkIdle)),
      animIdle(std::move(animIdle)),
      animChargeUpWalk(std::move(animChargeUpWalk)),
      animRunIdle(std::move(animRunIdle)),
      animDie(std::move(animDie)),
      animChargeUpIdle(std::move(animChargeUpIdle)) {
    // The parameters have been moved from by now, so this-> is needed to reach the members of the
    // same name.
    names = {this->animIdle,         this->animWalkIdle,     this->animRunIdle,    this->animDie,
             this->animChargeUpIdle, this->animChargeUpWalk, this->animReloadIdle, this->animReloadWalk,
             this->animAttackWalk,   this->animAttackDash};
    names.insert(names.end(), this->attackNames.begin(), this->attackNames.end());
}

const std::string& ModelAnim::GetAnimOnID(int index) const {
    static const std::string none = NO_ANIM;
    return index >= 0 && static_cast<std::size_t>(index) < names.size()
               ? names[static_cast<std::size_t>(index)]
               : none;
}

#pragma once
// One animation set: the names of the skeleton animations a unit built a certain way (on foot, on a
// horse, on a boar, artillery) plays for idling, moving, charging, reloading, attacking and dying.
#include <string>
#include <vector>

#include "engine/Ref.h"

class ModelAnim : public engine::Ref {
public:
    // The name every missing animation uses: a figure asked to play it plays nothing.
    static constexpr const char* NO_ANIM = "-";

    ModelAnim(int id, std::string animIdle, std::string animWalkIdle, std::string animRunIdle,
              std::string animDie, std::string animChargeUpIdle, std::string animChargeUpWalk,
              std::string animReloadIdle, std::string animReloadWalk, std::vector<std::string> attackNames,
              std::string animAttackWalk, std::string animAttackDash);

    // The name at index of names; "-" outside the list.
    const std::string& GetAnimOnID(int index) const;

    // animIdle, animWalkIdle, animRunIdle, animDie, animChargeUpIdle, animChargeUpWalk, animReloadIdle,
    // animReloadWalk, animAttackWalk, animAttackDash, then the attack names.
    std::vector<std::string> names;
    int id;
    std::vector<std::string> attackNames;
    std::string animAttackDash;    // attacking while advancing at normal or fast squad speed
    std::string animReloadWalk;    // reloading while moving
    std::string animReloadIdle;    // reloading while standing
    std::string animAttackWalk;    // attacking while advancing at slow squad speed
    std::string animWalkIdle;      // walking: slow squad speed, and walking on the spot
    std::string animIdle;          // standing
    std::string animChargeUpWalk;  // charging a cast while moving
    std::string animRunIdle;       // running at any speed but slow
    std::string animDie;           // dying
    std::string animChargeUpIdle;  // charging a cast while standing
};

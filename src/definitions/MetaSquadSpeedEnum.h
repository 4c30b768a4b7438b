#pragma once
// The four squad speeds, built into the game. Squads and units compare speeds by identity, so every
// speed they hold comes from here; an unknown id gives SPEED_NULL, which does not march.
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "definitions/MetaSquadSpeed.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class MetaSquadSpeedEnum : public engine::Ref, public Singleton<MetaSquadSpeedEnum> {
public:
    static std::vector<engine::RefPtr<MetaSquadSpeed>> ALL_SPEED;
    static MetaSquadSpeed* SPEED_NULL;
    static MetaSquadSpeed* SPEED_HOLD;
    static MetaSquadSpeed* SPEED_SLOW;
    static MetaSquadSpeed* SPEED_FAST;

    static MetaSquadSpeed* GetFromId(int id);
    static MetaSquadSpeed* CreateMetaSquadSpeed(int id, const std::string& name, int value);

    ~MetaSquadSpeedEnum() override;

private:
    friend class Singleton<MetaSquadSpeedEnum>;
    MetaSquadSpeedEnum();
};

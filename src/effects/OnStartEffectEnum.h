#pragma once
// The start effects of both kinds, read from the "OnStartEffect" section into one id table:
// ON_START_EFFECT slot N holds the start effect of id N, of either kind. ALL lists the plain start
// effects, ALL_MYTHIC the mythic ones.
#include <vector>

#include "app/Singleton.h"
#include "definitions/DefinitionTable.h"
#include "effects/OnStartEffect.h"
#include "effects/OnStartEffectMythic.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class OnStartEffectEnum : public engine::Ref, public Singleton<OnStartEffectEnum> {
public:
    // The slots whose start effects are battle-wide rules: undead empowerment, faster larva growth,
    // longer self-destruct timers.
    static constexpr int SLOT_UNDEAD_DARK = 1, SLOT_LARVA_TIME = 3, SLOT_SELF_DESTRUCT_TIME = 5;

    static DefinitionTable<SpecialEffect, 20> ON_START_EFFECT;
    static std::vector<engine::RefPtr<OnStartEffect>> ALL;
    static std::vector<engine::RefPtr<OnStartEffectMythic>> ALL_MYTHIC;

    // The first plain start effect of that id, else the entry in slot 0 (a mythic one when the file
    // has a mythic record of id 0).
    static SpecialEffect* GetFromId(int id);
    static OnStartEffect* CreateOnStartEffect(int id, int genreFilter, int value, int count);
    static OnStartEffectMythic* CreateOnStartEffectMythic(int id, ModelStats* stat, int value, int defBoost);
    // Whether id is the id of the start effect in that slot; an empty slot matches no id.
    static bool IsStartEffectInSlot(int slot, int id);

    ~OnStartEffectEnum() override;

private:
    friend class Singleton<OnStartEffectEnum>;
    OnStartEffectEnum();
};

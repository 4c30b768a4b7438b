#pragma once
// The raise-undead triggers, read from the "OnRaiseUndead" section; ON_RAISE_UNDEAD slot N holds the
// trigger of id N.
#include <vector>

#include "app/Singleton.h"
#include "definitions/DefinitionTable.h"
#include "effects/OnRaiseUndead.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class MetaStatsList;

class OnRaiseUndeadEnum : public engine::Ref, public Singleton<OnRaiseUndeadEnum> {
public:
    static DefinitionTable<OnRaiseUndead, 5> ON_RAISE_UNDEAD;
    static std::vector<engine::RefPtr<OnRaiseUndead>> ALL;

    static OnRaiseUndead* GetFromId(int id);
    static OnRaiseUndead* CreateOnRaiseUndeadBuff(int id, const MetaStatsList* stats, int defModifier,
                                                  int range, int genreFilter);
    static OnRaiseUndead* CreateOnRaiseUndeadRaiseAdd(int id);

    ~OnRaiseUndeadEnum() override;

private:
    friend class Singleton<OnRaiseUndeadEnum>;
    OnRaiseUndeadEnum();
};

#pragma once
// The auras, read from the "AuraEnum" section; AURA slot N holds the aura of id N.
#include <vector>

#include "app/Singleton.h"
#include "definitions/DefinitionTable.h"
#include "effects/Aura.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class AuraEnum : public engine::Ref, public Singleton<AuraEnum> {
public:
    static DefinitionTable<Aura, 100> AURA;
    static std::vector<engine::RefPtr<Aura>> ALL;

    static Aura* GetFromId(int id);
    static Aura* CreateAuraEffect(int id, int range, const MetaStatsList* stats, int lifeBonus,
                                  int rangeBonus, int casterReloadBonus, int rangedReloadBonus,
                                  int genreFilter);

    ~AuraEnum() override;

private:
    friend class Singleton<AuraEnum>;
    AuraEnum();
};

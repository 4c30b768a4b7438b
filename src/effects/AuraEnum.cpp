/*
 * Reads the aura definitions and hands them out by id. The constructor turns each record into an
 * Aura through CreateAuraEffect, which puts it in ALL, and then stores it in the AURA table under
 * its id. GetFromId searches ALL and uses the table only for its fallback.
 */
#include "effects/AuraEnum.h"

#include <array>
#include <string>

#include "definitions/DefinitionSection.h"
#include "definitions/DefinitionText.h"
#include "model/MetaStatsList.h"

DefinitionTable<Aura, 100> AuraEnum::AURA;
std::vector<engine::RefPtr<Aura>> AuraEnum::ALL;

namespace {
// Positions in an aura's "gatherInfo" record.
constexpr std::size_t kId = 0, kRange = 1, kFirstStat = 2, kLifeBonus = 22, kRangeBonus = 23,
                      kCasterReloadBonus = 24, kRangedReloadBonus = 25, kGenreFilter = 26;
}  // namespace

AuraEnum::AuraEnum() {
    // This placeholder is not in ALL, so a search never finds it; GetFromId returns it from slot 0
    // when no id matches. Its range of -1 selects no targets.
    AURA.store(0, engine::adopt(new Aura(-1, -1, nullptr, -1, -1, -1, -1, -1)).get());
    forEachRecord("AuraEnum", "Auras", [](const engine::PlistValue& r) {
        std::vector<std::string> info;
        split(r.textOf("gatherInfo"), "#", info);
        const auto at = [&info](std::size_t i) { return _ToInt(pieceAt(info, i)); };
        std::array<int, MetaStatsList::COUNT> values{};
        // Stat s is read from piece 2 + s, so the fourth value, s = 3, comes from piece 5.
        for (std::size_t s = 0; s < values.size(); ++s) values[s] = at(kFirstStat + s);
        const MetaStatsList stats(values);
        Aura* a = CreateAuraEffect(at(kId), at(kRange), &stats, at(kLifeBonus), at(kRangeBonus),
                                   at(kCasterReloadBonus), at(kRangedReloadBonus), at(kGenreFilter));
        AURA.store(a->id, a);
    });
}

// Both containers are static and would go on holding their auras after the instance is gone.
AuraEnum::~AuraEnum() {
    AURA.clear();
    ALL.clear();
}

// If two auras share an id, the one created first is returned.
Aura* AuraEnum::GetFromId(int id) {
    if (!_instance) instance();  // a look-up never returns null, even before the definitions load
    for (const auto& a : ALL)
        if (a->id == id) return a.get();
    return AURA[0];
}

Aura* AuraEnum::CreateAuraEffect(int id, int range, const MetaStatsList* stats, int lifeBonus, int rangeBonus,
                                 int casterReloadBonus, int rangedReloadBonus, int genreFilter) {
    // ALL holds the reference that keeps the aura alive; the returned pointer is good for as long
    // as the entry stays there.
    ALL.push_back(engine::adopt(new Aura(id, range, stats, lifeBonus, rangeBonus, casterReloadBonus,
                                         rangedReloadBonus, genreFilter)));
    return ALL.back().get();
}

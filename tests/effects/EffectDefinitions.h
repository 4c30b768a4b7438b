#pragma once
// Effect tests write their definition records as key/value lists; every value is written as text, as
// the definition file's leaves are all read as text.
#include <initializer_list>
#include <string>
#include <utility>

#include "../definitions/DefinitionFixture.h"
#include "definitions/ModelAttackEnum.h"
#include "definitions/ModelStatsEnum.h"
#include "effects/AuraEnum.h"
#include "effects/DieEffectEnum.h"
#include "effects/OnAttackEffectEnum.h"
#include "effects/OnKillEffectEnum.h"
#include "effects/OnRaiseUndeadEnum.h"
#include "effects/OnStartEffectEnum.h"
#include "effects/StatsModifierEnum.h"
#include "effects/TimedEffectEnum.h"

inline std::string record(std::initializer_list<std::pair<std::string, std::string>> entries) {
    std::string out = "<dict>";
    for (const auto& [key, value] : entries) out += "<key>" + key + "</key><string>" + value + "</string>";
    return out + "</dict>";
}

inline std::string sectionOf(const std::string& key, const std::string& list, const std::string& records) {
    return "<key>" + key + "</key><dict><key>" + list + "</key><array>" + records + "</array></dict>";
}

// The "modelStats" section with the twenty stat kinds, so that stat references resolve.
inline std::string allStatKinds() {
    std::string records;
    for (int id = 1; id <= 20; ++id)
        records += record({{"id", std::to_string(id)}, {"type", id <= 10 ? "1" : "2"}});
    return sectionOf("modelStats", "modelStats", records);
}

// An aura's "gatherInfo": id, range, the twenty stat values, life, range, caster reload, ranged
// reload bonuses and genre filter.
inline std::string gatherInfo(int id, int range, int firstStat, int lifeBonus, int rangeBonus,
                              int casterReload, int rangedReload, int genre) {
    std::string out = std::to_string(id) + "#" + std::to_string(range);
    for (int s = 0; s < 20; ++s) out += "#" + std::to_string(firstStat + s);
    for (int v : {lifeBonus, rangeBonus, casterReload, rangedReload, genre}) out += "#" + std::to_string(v);
    return out;
}

// Builds the stat and attack registries and the eight effect registries from the definitions in
// use, in the data pool's order.
inline void buildEffectRegistries() {
    ModelStatsEnum::instance();
    ModelAttackEnum::instance();
    AuraEnum::instance();
    DieEffectEnum::instance();
    OnAttackEffectEnum::instance();
    OnKillEffectEnum::instance();
    OnRaiseUndeadEnum::instance();
    OnStartEffectEnum::instance();
    StatsModifierEnum::instance();
    TimedEffectEnum::instance();
}

/*
 * Builds the start-effect table from the definition records and answers look-ups on it. The
 * constructor puts a placeholder in slot 0, then turns each record of a known type into an effect
 * through one of the two Create functions, which keep it in ALL or ALL_MYTHIC, and stores the
 * result under its id. The table mixes both kinds, so idOf reads the name to reach the right id
 * field.
 */
#include "effects/OnStartEffectEnum.h"

#include <string>

#include "definitions/DefinitionSection.h"
#include "definitions/DefinitionText.h"
#include "definitions/ModelStatsEnum.h"

DefinitionTable<SpecialEffect, 20> OnStartEffectEnum::ON_START_EFFECT;
std::vector<engine::RefPtr<OnStartEffect>> OnStartEffectEnum::ALL;
std::vector<engine::RefPtr<OnStartEffectMythic>> OnStartEffectEnum::ALL_MYTHIC;

namespace {
int idOf(const SpecialEffect* e) {
    if (e->name == "OnStartEffectMythic") return static_cast<const OnStartEffectMythic*>(e)->id;
    return static_cast<const OnStartEffect*>(e)->id;
}
}  // namespace

OnStartEffectEnum::OnStartEffectEnum() {
    // The placeholder's count of -1 selects no army, so casting a copy of it changes nothing. It
    // is kept out of ALL and serves only as the answer for ids that GetFromId cannot find.
    ON_START_EFFECT.store(0, engine::adopt(new OnStartEffect(-1, -1, -1, -1)).get());
    forEachRecord("OnStartEffect", "OnStartEffect", [](const engine::PlistValue& r) {
        const int id = _ToInt(r.textOf("id"));
        const std::string& type = r.textOf("type");
        if (type == "Effect") {
            ON_START_EFFECT.store(
                id, CreateOnStartEffect(id, _ToInt(r.textOf("genreCreature")), _ToInt(r.textOf("value")),
                                        _ToInt(r.textOf("count"))));
        } else if (type == "Mythic") {
            // A stat id the stat table does not hold leaves the effect without a stat to raise.
            ON_START_EFFECT.store(
                id, CreateOnStartEffectMythic(id, ModelStatsEnum::STATES[_ToInt(r.textOf("attackType"))],
                                              _ToInt(r.textOf("value")), _ToInt(r.textOf("defBoost"))));
        }
    });
}

OnStartEffectEnum::~OnStartEffectEnum() {
    // These are static and outlive the instance. Left filled, they would make a later instance
    // append its records behind the old ones, and GetFromId would still return the old.
    ON_START_EFFECT.clear();
    ALL.clear();
    ALL_MYTHIC.clear();
}

SpecialEffect* OnStartEffectEnum::GetFromId(int id) {
    if (!_instance) instance();  // a look-up never returns null, even before the definitions load
    for (const auto& e : ALL)
        if (e->id == id) return e.get();
    return ON_START_EFFECT[0];
}

OnStartEffect* OnStartEffectEnum::CreateOnStartEffect(int id, int genreFilter, int value, int count) {
    ALL.push_back(engine::adopt(new OnStartEffect(id, genreFilter, value, count)));
    return ALL.back().get();
}

OnStartEffectMythic* OnStartEffectEnum::CreateOnStartEffectMythic(int id, ModelStats* stat, int value,
                                                                  int defBoost) {
    ALL_MYTHIC.push_back(engine::adopt(new OnStartEffectMythic(id, stat, value, defBoost)));
    return ALL_MYTHIC.back().get();
}

bool OnStartEffectEnum::IsStartEffectInSlot(int slot, int id) {
    // Reads the table as it stands, without creating the instance as GetFromId does.
    const SpecialEffect* e = ON_START_EFFECT[slot];
    return e && idOf(e) == id;
}

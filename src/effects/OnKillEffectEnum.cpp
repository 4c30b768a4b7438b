/*
 * Turns each kill record into the reward class its type text names and keeps it for look-up by id.
 * The constructor reads the fields that type needs, a Create method adds the object to ALL, and
 * the constructor then stores it in the table. Look-ups go through ALL and end at the plain reward
 * in slot 0.
 */
#include "effects/OnKillEffectEnum.h"

#include <string>

#include "definitions/DefinitionSection.h"
#include "definitions/DefinitionText.h"
#include "definitions/ModelStatsEnum.h"
#include "effects/OnKillHeal.h"
#include "effects/OnKillRaiseUndead.h"
#include "effects/OnKillStats.h"

DefinitionTable<OnKillEffect, 15> OnKillEffectEnum::ON_KILL_EFFECT;
std::vector<engine::RefPtr<OnKillEffect>> OnKillEffectEnum::ALL;

OnKillEffectEnum::OnKillEffectEnum() {
    // The plain reward is not in ALL, so only the table holds it. Its Cast does nothing, which
    // lets callers of GetFromId cast the result without a null test.
    ON_KILL_EFFECT.store(0, engine::adopt(new OnKillEffect(-1)).get());
    forEachRecord("OnKillEffect", "OnKillEffect", [](const engine::PlistValue& r) {
        const int id = _ToInt(r.textOf("id"));
        const std::string& type = r.textOf("type");
        // Stays null for an unknown type, and such a record is then skipped.
        OnKillEffect* e = nullptr;
        if (type == "Stats") {
            // A stat id the stat table does not hold leaves the reward without a stat to raise.
            e = CreateOnKillEffectStats(id, _ToInt(r.textOf("ammount")),
                                        ModelStatsEnum::STATES[_ToInt(r.textOf("stateIdx"))]);
        } else if (type == "Heal") {
            // The two numbers are passed on unchecked; OnKillHeal::Cast ignores a heal type or
            // target set it does not know.
            e = CreateOnKillEffectHeal(id, _ToInt(r.textOf("value")), _ToInt(r.textOf("onKillType")),
                                       _ToInt(r.textOf("onKillTarget")));
        } else if (type == "RaiseUndead") {
            e = CreateOnKillEffectRaiseUndead(id, _ToInt(r.textOf("raiseTime")),
                                              _ToInt(r.textOf("summonType")));
        }
        if (e) ON_KILL_EFFECT.store(e->id, e);
    });
}

OnKillEffectEnum::~OnKillEffectEnum() {
    // Static collections outlive the registry object, so it empties them itself.
    ON_KILL_EFFECT.clear();
    ALL.clear();
}

OnKillEffect* OnKillEffectEnum::GetFromId(int id) {
    if (!_instance) instance();  // a look-up never returns null, even before the definitions load
    // The first match wins when two records share an id.
    for (const auto& e : ALL)
        if (e->id == id) return e.get();
    return ON_KILL_EFFECT[0];
}

// Like the other Create methods, it returns a borrowed pointer and leaves the table slot to the
// caller.
OnKillEffect* OnKillEffectEnum::CreateOnKillEffectStats(int id, int amount, ModelStats* stat) {
    ALL.push_back(engine::adopt(new OnKillStats(id, amount, stat)));
    return ALL.back().get();
}

OnKillEffect* OnKillEffectEnum::CreateOnKillEffectHeal(int id, int value, int healType, int targetSet) {
    ALL.push_back(engine::adopt(new OnKillHeal(id, value, healType, targetSet)));
    return ALL.back().get();
}

OnKillEffect* OnKillEffectEnum::CreateOnKillEffectRaiseUndead(int id, int raiseTime, int summonType) {
    ALL.push_back(engine::adopt(new OnKillRaiseUndead(id, raiseTime, summonType)));
    return ALL.back().get();
}

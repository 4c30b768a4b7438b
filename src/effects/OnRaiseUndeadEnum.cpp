/*
 * Builds the raise-undead triggers from their records and finds them by id. The type text chooses
 * between a buff and an added raise; the new trigger goes into ALL first and then into its table
 * slot. A failed look-up gets the plain trigger of slot 0, whose Cast does nothing.
 */
#include "effects/OnRaiseUndeadEnum.h"

#include <string>

#include "definitions/DefinitionSection.h"
#include "definitions/DefinitionText.h"
#include "effects/OnRaiseUndeadBuff.h"
#include "effects/OnRaiseUndeadRaiseAdd.h"
#include "model/MetaStatsList.h"

DefinitionTable<OnRaiseUndead, 5> OnRaiseUndeadEnum::ON_RAISE_UNDEAD;
std::vector<engine::RefPtr<OnRaiseUndead>> OnRaiseUndeadEnum::ALL;

OnRaiseUndeadEnum::OnRaiseUndeadEnum() {
    ON_RAISE_UNDEAD.store(0, engine::adopt(new OnRaiseUndead(-1)).get());
    forEachRecord("OnRaiseUndead", "OnRaiseUndead", [](const engine::PlistValue& r) {
        const int id = _ToInt(r.textOf("id"));
        const std::string& type = r.textOf("type");
        // A record of any other type leaves this null and is not stored.
        OnRaiseUndead* e = nullptr;
        if (type == "Buff") {
            // The list is local to this branch; the buff takes its own through OwnStats.
            const MetaStatsList stats(MetaStatsList::ValuesFromRecord(r));
            e = CreateOnRaiseUndeadBuff(id, &stats, _ToInt(r.textOf("defModifier")),
                                        _ToInt(r.textOf("range")), _ToInt(r.textOf("genreCreature")));
        } else if (type == "RaiseAdd") {
            e = CreateOnRaiseUndeadRaiseAdd(id);
        }
        if (e) ON_RAISE_UNDEAD.store(e->id, e);
    });
}

OnRaiseUndeadEnum::~OnRaiseUndeadEnum() {
    // The table and ALL each hold references, so both are cleared to release the triggers.
    ON_RAISE_UNDEAD.clear();
    ALL.clear();
}

OnRaiseUndead* OnRaiseUndeadEnum::GetFromId(int id) {
    if (!_instance) instance();  // a look-up never returns null, even before the definitions load
    // Goes through ALL in reading order, so the earliest of two equal ids is returned.
    for (const auto& e : ALL)
        if (e->id == id) return e.get();
    return ON_RAISE_UNDEAD[0];
}

OnRaiseUndead* OnRaiseUndeadEnum::CreateOnRaiseUndeadBuff(int id, const MetaStatsList* stats, int defModifier,
                                                          int range, int genreFilter) {
    ALL.push_back(engine::adopt(new OnRaiseUndeadBuff(id, stats, defModifier, range, genreFilter)));
    return ALL.back().get();
}

// This kind needs nothing from its record but the id.
OnRaiseUndead* OnRaiseUndeadEnum::CreateOnRaiseUndeadRaiseAdd(int id) {
    ALL.push_back(engine::adopt(new OnRaiseUndeadRaiseAdd(id)));
    return ALL.back().get();
}

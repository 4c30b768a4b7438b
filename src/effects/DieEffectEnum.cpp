/*
 * Builds the death effects from their definition records and finds them by id. The constructor
 * picks a factory by the record's type; the factory appends the new effect to ALL, and the
 * constructor then stores it in DIE_EFFECTS. Look-ups go through ALL and fall back to slot 0 of
 * the table.
 */
#include "effects/DieEffectEnum.h"

#include "definitions/DefinitionSection.h"
#include "definitions/DefinitionText.h"
#include "definitions/ModelStatsEnum.h"
#include "effects/DieStats.h"
#include "effects/ExplodeDie.h"
#include "effects/RaiseDead.h"
#include "model/MetaStatsList.h"

DefinitionTable<DieEffects, 30> DieEffectEnum::DIE_EFFECTS;
std::vector<engine::RefPtr<DieEffects>> DieEffectEnum::ALL;

DieEffectEnum::DieEffectEnum() {
    // The fallback for unknown ids is a plain DieEffects, whose Cast does nothing. It stays out of
    // ALL, so only the fallback in GetFromId returns it.
    DIE_EFFECTS.store(0, engine::adopt(new DieEffects(-1)).get());
    forEachRecord("dieEffect", "dieEffect", [](const engine::PlistValue& r) {
        const int id = _ToInt(r.textOf("id"));
        const std::string& type = r.textOf("type");
        // Stays null when the type is none of the three below; such a record is then skipped and
        // takes no slot.
        DieEffects* e = nullptr;
        if (type == "DieStats") {
            // Whatever "range" and "atkType" say, a last blessing covers the whole battlefield and
            // raises Dark attack.
            e = CreateDieStats(id, _ToInt(r.textOf("genreCreature")), DieStats::RANGE_ALL,
                               ModelStatsEnum::STATES[ModelStats::ATTACK_DARK], _ToInt(r.textOf("value")),
                               _ToInt(r.textOf("defenceBoost")));
        } else if (type == "RaiseDead") {
            e = CreateRaiseDead(id, _ToInt(r.textOf("raiseTimer")), _ToInt(r.textOf("raiseType")));
        } else if (type == "ExplodeDie") {
            // The stat values come from the record's own fields here, unlike the auras, which pack
            // theirs into one text.
            const MetaStatsList stats(MetaStatsList::ValuesFromRecord(r));
            e = CreateExplodeDie(id, r.textOf("explodId"), _ToPoint(r.textOf("ap")),
                                 _ToInt(r.textOf("largeur")), _ToInt(r.textOf("hauteur")), &stats,
                                 r.textOf("sfxId"));
        }
        if (e) DIE_EFFECTS.store(e->id, e);
    });
}

// The static containers outlive the instance, so they are emptied here to release the effects.
DieEffectEnum::~DieEffectEnum() {
    DIE_EFFECTS.clear();
    ALL.clear();
}

// Walks ALL in creation order, so the first of two effects with the same id wins. An id without an
// effect, say 12 when no record has it, gives the do-nothing effect of slot 0.
DieEffects* DieEffectEnum::GetFromId(int id) {
    if (!_instance) instance();  // a look-up never returns null, even before the definitions load
    for (const auto& e : ALL)
        if (e->id == id) return e.get();
    return DIE_EFFECTS[0];
}

// Like the other two factories, this leaves ownership with ALL and returns a plain pointer. It
// does not touch DIE_EFFECTS, so an effect created outside the constructor is found by GetFromId
// but has no slot in the table.
DieEffects* DieEffectEnum::CreateDieStats(int id, int genreFilter, int range, ModelStats* stat, int value,
                                          int defenceBoost) {
    ALL.push_back(engine::adopt(new DieStats(id, genreFilter, range, stat, value, defenceBoost)));
    return ALL.back().get();
}

DieEffects* DieEffectEnum::CreateExplodeDie(int id, const std::string& explodId, engine::Vec2 ap, int largeur,
                                            int hauteur, const MetaStatsList* stats,
                                            const std::string& sfxId) {
    ALL.push_back(engine::adopt(new ExplodeDie(id, explodId, ap, largeur, hauteur, stats, sfxId)));
    return ALL.back().get();
}

DieEffects* DieEffectEnum::CreateRaiseDead(int id, int raiseTimer, int raiseType) {
    ALL.push_back(engine::adopt(new RaiseDead(id, raiseTimer, raiseType)));
    return ALL.back().get();
}

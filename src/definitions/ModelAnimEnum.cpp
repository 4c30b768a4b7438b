/*
 * Loads the animation sets from the definitions and finds them again by id or by slot. The
 * constructor puts a fallback set in slot 0, then adds one set per record to both ALL, which
 * GetFromId searches, and the slot table, which GetFromSlot reads. Both look-ups create the
 * instance first if needed and fall back to slot 0.
 */
#include "definitions/ModelAnimEnum.h"

#include "definitions/DefinitionSection.h"
#include "definitions/DefinitionText.h"

DefinitionTable<ModelAnim, 32> ModelAnimEnum::MODELANI;
std::vector<engine::RefPtr<ModelAnim>> ModelAnimEnum::ALL;

ModelAnimEnum::ModelAnimEnum() {
    const std::string none = ModelAnim::NO_ANIM;
    // The fallback has id -1, no attack names and "-" for each animation. It is not in ALL, so the
    // look-ups reach it only through slot 0.
    MODELANI.store(
        0, engine::adopt(new ModelAnim(-1, none, none, none, none, none, none, none, none, {}, none, none))
               .get());
    forEachRecord("ModelAnimEnum", "ModelAnim", [](const engine::PlistValue& r) {
        std::vector<std::string> attacks;
        const engine::PlistValue& list = r.get("arrAniAtk");
        // Blank names are dropped and later ones move up: "a", "", "b" gives attacks 0 = a and 1 =
        // b. A value that is not a list gives no attacks.
        if (list.isArray())
            for (const engine::PlistValue& name : list.elements())
                if (!name.asText().empty()) attacks.push_back(name.asText());
        ModelAnim* a = CreateModelAnim(_ToInt(r.textOf("id")), r.textOf("animIdle"), r.textOf("animWalkIdle"),
                                       r.textOf("animRunIdle"), r.textOf("animDie"),
                                       r.textOf("animChargeUpIdle"), r.textOf("animChargeUpWalk"),
                                       r.textOf("animReloadIdle"), r.textOf("animReloadWalk"), attacks,
                                       r.textOf("animAttackWalk"), r.textOf("animAttackDash"));
        MODELANI.store(a->id, a);
    });
}

ModelAnimEnum::~ModelAnimEnum() {
    MODELANI.clear();
    ALL.clear();
}

ModelAnim* ModelAnimEnum::GetFromId(int id) {
    if (!_instance) instance();  // a look-up never returns null, even before the definitions load
    // With duplicate ids the set loaded first wins.
    for (const auto& a : ALL)
        if (a->id == id) return a.get();
    return MODELANI[0];
}

ModelAnim* ModelAnimEnum::GetFromSlot(int slot) {
    if (!_instance) instance();
    ModelAnim* a = MODELANI[slot];
    return a ? a : MODELANI[0];
}

ModelAnim* ModelAnimEnum::CreateModelAnim(
    int id, const std::string& animIdle, const std::string& animWalkIdle, const std::string& animRunIdle,
    const std::string& animDie, const std::string& animChargeUpIdle, const std::string& animChargeUpWalk,
    const std::string& animReloadIdle, const std::string& animReloadWalk,
    const std::vector<std::string>& attackNames, const std::string& animAttackWalk,
    const std::string& animAttackDash) {
    ALL.push_back(engine::adopt(new ModelAnim(id, animIdle, animWalkIdle, animRunIdle, animDie,
                                              animChargeUpIdle, animChargeUpWalk, animReloadIdle,
                                              animReloadWalk, attackNames, animAttackWalk, animAttackDash)));
    // ALL keeps the reference; the caller only borrows the pointer.
    return ALL.back().get();
}

/*
 * Builds the fixed attack table and finds attacks by id. Each row of kAttacks becomes one object,
 * appended to ALL by CreateModelAttack and stored in MODELATTACK at the row's slot. Id and slot
 * are different numbers, so a slot from the definitions must index MODELATTACK and never go
 * through GetFromId.
 */
#include "definitions/ModelAttackEnum.h"

DefinitionTable<ModelAttack, 30> ModelAttackEnum::MODELATTACK;
std::vector<engine::RefPtr<ModelAttack>> ModelAttackEnum::ALL;

namespace {
// The fields after slot follow the parameter order of CreateModelAttack. The row {11, 2,
// TYPE_SPLASHCANON, 3, 0, 2, 0} is id 2 in slot 11, covering 3 columns ahead, none behind and 2
// rows.
struct BuiltInAttack {
    int slot, id, type, ahead, behind, rows, above;
};
// In id order, which is the order of ALL; the slot column is where each one is stored.
constexpr BuiltInAttack kAttacks[] = {
    {5, 1, ModelAttack::TYPE_SINGLEATTACK, 0, 0, 0, 0},
    {11, 2, ModelAttack::TYPE_SPLASHCANON, 3, 0, 2, 0},
    {7, 3, ModelAttack::TYPE_SPLASHCANON, 3, 0, 1, 0},
    {4, 4, ModelAttack::TYPE_MELEEAOE, 0, 0, 0, 0},
    {6, 5, ModelAttack::TYPE_SQUADFRONTLINE, 0, 0, 0, 0},
    {1, 6, ModelAttack::TYPE_MELEESPLASHATTAQUE, 1, 0, 2, 0},
    {8, 7, ModelAttack::TYPE_MELEESPLASHATTAQUE, 2, 0, 1, 0},
    {9, 8, ModelAttack::TYPE_MELEESPLASHATTAQUE, 6, 0, 1, 0},
    {13, 9, ModelAttack::TYPE_MELEESPLASHATTAQUE, 4, 0, 1, 0},
    {21, 10, ModelAttack::TYPE_MELEESPLASHATTAQUE, 1, 0, 3, 0},
    {14, 11, ModelAttack::TYPE_BUFFSQUAD, 0, 0, 0, 0},
    {19, 12, ModelAttack::TYPE_MELEELINEATTACK, 3, 0, 1, 0},
    {10, 13, ModelAttack::TYPE_ALLUNITS, 0, 0, 0, 0},
    {22, 14, ModelAttack::TYPE_ALLENEMYUNITS, 0, 0, 0, 0},
    {12, 15, ModelAttack::TYPE_FULLLINE, 0, 0, 0, 0},
    {24, 16, ModelAttack::TYPE_MORPH, 0, 0, 0, 0},
    {25, 17, ModelAttack::TYPE_BUFFEVERYONE, 0, 0, 0, 0},
    {23, 18, ModelAttack::TYPE_BUFFSQUAD_SINGLEATTACK, 0, 0, 0, 0},
    {17, 19, ModelAttack::TYPE_MINEEXPLODE, 0, 1, 1, 0},
    {16, 20, ModelAttack::TYPE_MELEE_RANDOM, 0, 0, 0, 0},
    {3, 21, ModelAttack::TYPE_CASTFIRST3LINE, 0, 0, 0, 0},
    {18, 22, ModelAttack::TYPE_SQUADMORPH, 0, 0, 0, 0},
    {2, 23, ModelAttack::TYPE_FIRSTTARGET, 0, 0, 0, 0},
    {20, 24, ModelAttack::TYPE_BUFF_ALL_NON_UNDEAD, 0, 0, 0, 0},
    {15, 25, ModelAttack::TYPE_CAST_ALL_NON_UNDEAD, 0, 0, 0, 0},
};
}  // namespace

ModelAttackEnum::ModelAttackEnum() {
    // The fallback has id and type -1, a type no TYPE_ constant uses, and covers no cells. It
    // stays out of ALL.
    MODELATTACK.store(0, engine::adopt(new ModelAttack(-1, -1, 0, 0, 0, 0)).get());
    for (const auto& a : kAttacks)
        MODELATTACK.store(a.slot, CreateModelAttack(a.id, a.type, a.ahead, a.behind, a.rows, a.above));
}

ModelAttackEnum::~ModelAttackEnum() {
    MODELATTACK.clear();
    ALL.clear();
}

// The argument is an id, not a slot: 5 finds the TYPE_SQUADFRONTLINE attack stored in slot 6,
// while slot 5 holds id 1. An unknown id gives the fallback in slot 0.
ModelAttack* ModelAttackEnum::GetFromId(int id) {
    if (!_instance) instance();  // a look-up never returns null
    for (const auto& a : ALL)
        if (a->id == id) return a.get();
    return MODELATTACK[0];
}

ModelAttack* ModelAttackEnum::CreateModelAttack(int id, int type, int columnsAhead, int columnsBehind, int rows,
                                                int rowsAbove) {
    ALL.push_back(engine::adopt(new ModelAttack(id, type, columnsAhead, columnsBehind, rows, rowsAbove)));
    return ALL.back().get();
}

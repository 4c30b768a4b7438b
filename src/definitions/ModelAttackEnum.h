#pragma once
// The attacks: a table built into the game. The definition file names an attack by its slot in
// MODELATTACK, so the slot of each attack is part of the data contract; slots 26 to 29 stay empty.
#include <vector>

#include "app/Singleton.h"
#include "definitions/DefinitionTable.h"
#include "definitions/ModelAttack.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class ModelAttackEnum : public engine::Ref, public Singleton<ModelAttackEnum> {
public:
    static DefinitionTable<ModelAttack, 30> MODELATTACK;
    static std::vector<engine::RefPtr<ModelAttack>> ALL;

    static ModelAttack* GetFromId(int id);
    static ModelAttack* CreateModelAttack(int id, int type, int columnsAhead, int columnsBehind, int rows,
                                          int rowsAbove);

    ~ModelAttackEnum() override;

private:
    friend class Singleton<ModelAttackEnum>;
    ModelAttackEnum();
};

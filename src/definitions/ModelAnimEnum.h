#pragma once
// The animation sets, read from the "ModelAnimEnum" section; MODELANI slot N holds the set of id N.
// Units choose their set by slot (the humanoid and artillery sets, the summon set 26).
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "definitions/DefinitionTable.h"
#include "definitions/ModelAnim.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class ModelAnimEnum : public engine::Ref, public Singleton<ModelAnimEnum> {
public:
    static DefinitionTable<ModelAnim, 32> MODELANI;
    static std::vector<engine::RefPtr<ModelAnim>> ALL;

    static ModelAnim* GetFromId(int id);
    // The set in slot, or the default set (slot 0) when the slot is outside the table or empty.
    static ModelAnim* GetFromSlot(int slot);
    static ModelAnim* CreateModelAnim(int id, const std::string& animIdle, const std::string& animWalkIdle,
                                      const std::string& animRunIdle, const std::string& animDie,
                                      const std::string& animChargeUpIdle,
                                      const std::string& animChargeUpWalk, const std::string& animReloadIdle,
                                      const std::string& animReloadWalk,
                                      const std::vector<std::string>& attackNames,
                                      const std::string& animAttackWalk, const std::string& animAttackDash);

    ~ModelAnimEnum() override;

private:
    friend class Singleton<ModelAnimEnum>;
    ModelAnimEnum();
};

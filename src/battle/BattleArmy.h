#pragma once
// One side in battle: its squads, kept front first, deployed on fixed columns, marching as blocks
// towards the enemy at each squad's speed until the front squads meet, and dropping the actors and
// squads that left the battle. Every per-turn phase reaches the actors through it.
#include <vector>

#include "engine/Ref.h"
#include "engine/RefPtr.h"

class BattleSquad;
class KV_Actor;
class KV_MetaArmy;

class BattleArmy : public engine::Ref {
public:
    static constexpr int DEPLOYED_SQUADS = 5;
    static constexpr int MAX_UNDEAD = 50;

    explicit BattleArmy(int team);
    ~BattleArmy() override;

    // Deploys the five squads of the army model (the flag is false in every fight and unused).
    void Init(KV_MetaArmy* metaArmy, bool flag = false);
    void InitArmy();

    // The squad with that number, or null.
    BattleSquad* GetSquad(int number) const;

    void Move();
    void Move2();
    bool CanMove(int index) const;

    void Attack();
    void DamageResolution();
    void UpdateVisual();
    void CastAura();
    void ResetAll();
    void SortOnce();

    void UpdateUnit();
    bool CheckAllUnitsDead() const;
    KV_Actor* GetRandomUnit() const;
    void RemoveAllUnit();
    BattleSquad* CreateNewSquad(int column);
    void reArrangeSquad();
    // Whether the actors of team on the field with that unit identifier number at least maximum.
    bool IsUnitReachMaxCount(int team, int unitId, int maximum) const;

    // Summons: places one newcomer of the kind, in a gap of the line or a free cell of a squad.
    void PushSummon(int type, bool countingRaise);
    // Builds a newcomer into squad; false when the squad has no room, the side has its undead
    // limit, or the kind is unknown. index is -1 or the squad's index and changes nothing.
    bool CreateSummon(BattleSquad* squad, int type, bool countingRaise, int index);

    // The army on the other side of the field.
    BattleArmy* Enemy() const;
    // One step towards the enemy: +1 for team 1, -1 for team 2.
    int Forward() const;

    std::vector<engine::RefPtr<BattleSquad>> squads;
    KV_MetaArmy* metaArmy = nullptr;
    int team;
    int lastSquadNumber = 0;
};

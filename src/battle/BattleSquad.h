#pragma once
// One squad in battle: a block of three columns on all six rows, the actors built from the units
// placed in the squad of the army model, and the speed it marches at. For team 1 the block's front
// column is column + 2, for team 2 it is column.
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class KV_Actor;
class KV_MetaActor;
class KV_MetaSquad;

class BattleSquad : public engine::Ref {
public:
    BattleSquad(int team, int number, int column);
    ~BattleSquad() override;

    void Init(KV_MetaSquad* metaSquad);
    // Creates the actor of the meta-actor and adds it to the squad and to the field. Null when the
    // actor cannot be created.
    KV_Actor* buildUnit(KV_MetaActor* metaActor);
    // The same for a summoned actor, which rises hidden and receives the auras already in force.
    KV_Actor* buildSummon(KV_MetaActor* metaActor);

    // The two march steps of a turn (Move2 only at speed 2).
    void Move();
    void Move2();
    // Drops actors that left the battle or changed sides; an emptied squad goes on hold and, if it
    // was fighting, ends the melee of the two front squads.
    void UpdateUnit();
    bool isEmpty() const { return actors.empty(); }
    KV_Actor* GetRandomUnit() const;
    // The screen point of the bottom cell of the block's front column.
    engine::Vec2 GetPos0() const;
    // Front column first, then lower rows first; equal positions keep their order.
    void ReArrangeUnit();
    // Offers every aura on the field to a newcomer that arrived after the first-turn aura cast.
    void addAura(KV_Actor* newcomer);

    void Attack();
    void DamageResolution();
    void UpdateVisual();
    void CastAura();
    void ResetAll();
    void SortOnce();
    // The same, where fieldSorted says the figures were just sorted by an actor of the field and
    // nothing has moved since; it says so again afterwards.
    void SortOnce(bool& fieldSorted);

    // March steps per turn: 0 on hold, 1 slow, 2 fast.
    int SpeedValue() const;
    int FrontColumn() const;

    int column;
    int number;
    int team;
    bool engaged = false;
    std::vector<engine::RefPtr<KV_Actor>> actors;
    engine::RefPtr<KV_MetaSquad> metaSquad;

private:
    // Actors whose cell lies in the part of the block a march step moves.
    std::vector<KV_Actor*> actorsInZone(bool secondStep) const;
};

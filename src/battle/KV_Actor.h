#pragma once
// One fighting figure on the battlefield: the battle-time instance of a unit placed in a squad or of
// a summoned creature. It stands on a main cell (plus the extra cells of a larger figure), marches
// with its squad, fights freely once its squad is engaged, scans for targets in range, attacks,
// reloads, takes damage, dies and leaves the field. Its figure's animations set the pace: an attack
// hits when its animation completes, and the turn waits for every animation it started.
#include <functional>
#include <string>
#include <vector>

#include "battle/TargetAreas.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "model/GridPos.h"

class BattleSquad;
class KV_Actor;
class BattleArmy;
class GridCase;
class KV_MetaActor;
class KV_MetaUnit;
class MetaPlayerEquipement;
class MetaStatsList;
class ModelProjectileEffect;
class Projectile;
class SpecialEffectManager;
class UnitView;

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// What a special effect hands to the actor to hurt others with: the animation to show, its
// anchor, the victims, the attack values (copied, so an effect that expires meanwhile cannot take
// them away) and the display time.
struct EffectHitRequest {
    std::string animation = "-";
    engine::Vec2 anchor;
    std::vector<engine::RefPtr<KV_Actor>> victims;
    engine::RefPtr<MetaStatsList> stats;
    int amount = 0;  // life and maximum life taken by GenerateTimedDefDmg
    float displayTime = 1.0f;
    // Where createAttackEffect plays its animation: the target struck when the request was made.
    // Without one it plays at the actor's first target of the moment.
    engine::RefPtr<KV_Actor> playAt;
};

class KV_Actor : public engine::Ref {
public:
    // The figure's view is one battlefield row square.
    static constexpr float VIEW_SIZE = 59.26f;
    static constexpr float BASE_SCALE = 0.82964f;
    // Effect sprites stand above the figures; some above the others.
    static constexpr int EFFECT_Z = 888, TOP_EFFECT_Z = 999;

    // A new actor on its cell, held by the caller's autorelease pool; null when it cannot stand on
    // the field (no squad of that number, or its cell lies off the grid).
    static KV_Actor* create(engine::Node* displayLayer, KV_MetaActor* metaActor);
    ~KV_Actor() override;

    // March and movement.
    void Move();
    void Move2();
    void MoveInBattleField();
    void CheckMoveRight();
    void CheckMoveLeft();
    void BattleMoveRight();
    void BattleMoveLeft();
    void GoTo(GridCase* target);
    void Update();
    void ResetAll();
    KV_Actor* FindNearestEnnemy(BattleSquad* squad) const;

    // Cells of a figure larger than one cell.
    void AddSupGridCase();
    void DeleteSupGridCase();
    void RefreshSupGridCase();
    bool CheckSupGridCase(int dx, int dy) const;

    // Range scans.
    void Attack();
    void CheckAttackRight();
    void CheckAttackLeft();
    KV_Actor* CheckCasterAttackRight() const;
    KV_Actor* CheckCasterAttackLeft() const;
    void CheckAttackRightSummon();
    void CheckAttackLeftSummon();

    void SelectTarget();

    // Placement and display.
    void setPosition(engine::Vec2 p);
    engine::Vec2 getPosition() const;
    void setPositionX(float x);
    float getPositionX() const;
    float getPositionY() const;
    void setVisible(bool visible);
    void CheckOffsetUnit();
    void SortOnAllY();
    void updateActor();
    // The actor's share of the turn's synchronisation (moves under way, figure busy), taken before
    // its upkeep of this frame, which then runs.
    int syncAndUpdate();
    // For a battle clock that jumps: the share alone, and whether the upkeep of the coming frames
    // is quiet (no kill reward waiting; the figure and its skeleton in one place), and that many
    // upkeeps at once.
    int SyncShare() const { return pendingMoves + FigureBusy(); }
    bool QuietUpkeep() const;
    void SkipUpkeep(int frames);
    void onClickActorView();
    bool get_skeletonRaise() const { return skeletonRaise; }
    void set_skeletonRaise(bool raise);

    // Turn behaviour, hits and damage.
    void UpdateVisual(bool engaged);
    void Cast();
    void HitTarget(engine::Node* node, void* data);
    void SpecialHitTarget(engine::Node* node, const MetaStatsList* stats);
    void Hit(KV_Actor* attacker);
    void specialHit(const MetaStatsList* stats, KV_Actor* attacker);
    void DamageResolution();
    bool CheckDie();
    void Die();
    void AfterDead(engine::Node* node, void* data);

    // Effect manager hooks.
    void CastAura();
    void CastTimed();
    void SetSpecialEffectCastTime(double delta);
    void AddSelfDestructTime(int n);
    void ReduceLarvaTime(int n);
    void CheckLarva();

    void transformDemonWarrior();
    void PlayMeleeSound();
    void CreateMeleeEffect(engine::Node* node, void* data);
    void createAttackEffect(engine::Node* node, EffectHitRequest* request);
    void GenerateTimedDmg(engine::Node* node, EffectHitRequest* request);
    void GenerateTimedDefDmg(engine::Node* node, EffectHitRequest* request);

    // Readers of the unit.
    KV_MetaUnit* Unit() const;
    MetaPlayerEquipement* Loadout() const;
    int CreatureGenre() const;
    int AttackType() const;
    int UnitId() const;
    BattleSquad* Squad() const;
    BattleArmy* Army() const;
    // Pending animations of the figure (its last animation still running counts 1).
    int FigureBusy() const;
    // The skeleton shown for the figure, or null.
    engine::Node* VisibleSkeleton() const;

    bool skeletonRaise = false;
    double life = 0;
    double maxLife = 0;
    bool isLarva = false;
    bool isMoving = false;
    bool isDying = false;
    bool isRemoved = false;
    bool killEffectPending = false;
    int team = 0;
    int baseReloadTime = 0;
    int reloadCountdown = 0;
    int squadNumber = 0;
    int reloadTime = 0;
    int range = 1;
    engine::RefPtr<KV_MetaActor> metaActor;
    engine::RefPtr<UnitView> view;
    std::vector<engine::RefPtr<KV_Actor>> targets;
    GridPos squadPosition;
    engine::RefPtr<MetaStatsList> bonusStats;
    engine::RefPtr<SpecialEffectManager> effects;
    GridCase* cell = nullptr;
    engine::Vec2 moveDelta, moveStart, moveEnd;
    bool rowChanged = true;
    bool isCharged = false;
    bool targetInRange = false;
    double killEffectTimer = 0;
    int pendingDamage = 0;
    engine::RefPtr<KV_Actor> target;
    std::vector<GridCase*> coveredCells;
    ModelProjectileEffect* projectileEffect = nullptr;
    GridCase* marchCell = nullptr;
    engine::Node* displayLayer = nullptr;
    int pendingMoves = 0;
    engine::Vec2 figureOffset;

    int actorId = 0;  // creation number within the battle, for reports

    // The battle is decided: the figure's skeleton goes back to the pool.
    void ReturnFigureToCache();
    // The battle is released: every running action and call-back of the actor stops, and it lets
    // go of the actors it names, so that nothing of the battle runs or stays behind.
    void StopAndUnlink();

private:
    friend class ActorCasts;
    friend class ActorFigure;
    friend class ActorTargets;
    friend class ActorTurn;
    friend class DemonTransformation;

    KV_Actor() = default;
    bool init(engine::Node* displayLayer, KV_MetaActor* metaActor);

    // The figure's part of the upkeep, as after that many frames of it.
    void upkeepFigure(int frames);
    void buffOwnSquadForSingleAttack();
    void appendTarget(KV_Actor* actor);
    void appendOccupants(const std::vector<TargetAreas::Cell>& cells);
    // One effect sprite on the field: what, where, how big, above what, for how long.
    struct EffectSprite {
        std::string animation;
        engine::Vec2 position;
        engine::Vec2 anchor{0.5f, 0};
        float scale = 1;
        int zOrder = EFFECT_Z;
        float seconds = 1;
        bool mirror = false;
        engine::Node* parent = nullptr;  // the actor's display layer when none
    };
    void playEffect(const EffectSprite& sprite);
    void playAttackSoundA() const;
    void applyFigureScale();
    void SpecialHitCallback(engine::Node* node, void* stats);
    // Each target of the attack now ending, struck once.
    void strikeTargets(const std::function<void(KV_Actor& victim)>& strike);

    engine::Vec2 meleeEffectPoint;
    engine::RefPtr<engine::Sprite> casterSideEffect;
    bool afterDeadDone = false;
    bool unlinked = false;
    bool scaledForY = false;
    float scaledY = 0, scaledScale = 0;
};

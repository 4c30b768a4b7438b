/*
 * Runs one figure in battle, from claiming its grid cell to giving it up again. In a turn the
 * march steps come first, then the scans set target and targetInRange, and the strike callbacks
 * use up the list in targets. Lost life leads through CheckDie to Die, while the cells stay
 * occupied until AfterDead. Movement, target choice, casts and turn display are handed to helper
 * classes that work on the actor's own fields. StopAndUnlink cuts the ties to the scene and to
 * other actors, and the effect hooks do nothing after it.
 */
#include "battle/KV_Actor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/KV_SfxFactory.h"
#include "app/Sound.h"
#include "battle/ActorCasts.h"
#include "battle/ActorFigure.h"
#include "battle/ActorMovement.h"
#include "battle/ActorTargets.h"
#include "battle/ActorTurn.h"
#include "battle/BattleArmy.h"
#include "battle/BattleGlobal.h"
#include "battle/BattleScreenHooks.h"
#include "battle/BattleSquad.h"
#include "battle/DemonTransformation.h"
#include "battle/Grid.h"
#include "battle/RoundManager.h"
#include "battle/Summon.h"
#include "battle/SummonManager.h"
#include "battle/TargetAreas.h"
#include "definitions/ModelAttack.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelEquipementEnum.h"
#include "definitions/ModelProjectileEffect.h"
#include "definitions/ModelProjectileEffectEnum.h"
#include "definitions/ModelStatsEnum.h"
#include "effects/EffectChanges.h"
#include "effects/EffectPlayer.h"
#include "effects/SpecialEffectManager.h"
#include "effects/TimedEffect.h"
#include "effects/TimedEffectEnum.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "figures/KVUtilsArmature.h"
#include "figures/UnitView.h"
#include "model/KV_MetaActor.h"
#include "model/KV_MetaUnit.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"
#include "model/MetaStatsList.h"

namespace {

// Figures further up the field are drawn smaller: the scale falls by this much over 540 points.
constexpr float kDepthShrink = 0.13f, kDepthSpan = 540.0f;
RoundManager* round() {
    return BattleGlobal::instance().roundManager.get();
}

// Looked up anew on each call and null when no round is running, so callers test the result before
// use.
Grid* grid() {
    RoundManager* r = round();
    return r ? r->grid.get() : nullptr;
}

// An empty id and a single dash both mean that there is nothing to play.
bool noSound(const std::string& id) {
    return id.empty() || id == "-";
}

}  // namespace

// A failed init may already have built a view, so StopAndUnlink clears up before the creation
// reference is released. On success the reference goes to the autorelease pool, and a caller who
// wants to keep the actor must hold its own.
KV_Actor* KV_Actor::create(engine::Node* layer, KV_MetaActor* meta) {
    auto* actor = new KV_Actor();
    if (!actor->init(layer, meta)) {
        actor->StopAndUnlink();
        actor->release();
        return nullptr;
    }
    actor->autorelease();
    return actor;
}

KV_Actor::~KV_Actor() = default;

// Fails without a meta-actor, a grid cell or a view. The cell is claimed after the last of these
// tests, so a failed init leaves no occupant pointing at a released actor.
bool KV_Actor::init(engine::Node* layer, KV_MetaActor* meta) {
    if (!meta) return false;
    displayLayer = layer;
    pendingMoves = 0;
    metaActor = engine::adopt(new KV_MetaActor());
    // From here on the side, squad, unit and loadout are read from the actor's own meta-actor, not
    // from the argument.
    metaActor->Copy(*meta);
    rowChanged = true;
    killEffectPending = isMoving = skeletonRaise = false;
    killEffectTimer = 0;
    marchCell = nullptr;

    MetaPlayerEquipement& loadout = *metaActor->unit->loadout;
    life = maxLife = loadout.get_Defense();

    team = metaActor->side;
    squadNumber = metaActor->squad;
    // A range below 1 is raised to 1, so the scan covers at least the neighbouring column.
    range = std::max(1, metaActor->range);
    // The countdown starts at the full reload time, not at zero.
    baseReloadTime = reloadTime = reloadCountdown = metaActor->reloadTime;
    isCharged = false;
    projectileEffect = loadout.get_effect();
    if (!projectileEffect) projectileEffect = ModelProjectileEffectEnum::GetFromSlot(0);

    squadPosition = metaActor->unit->position;
    // The block is mirrored for team 2 because it faces the other way: x 2 becomes 0 and x 0
    // becomes 2. A unit placed at x 2 thus stands in the front column on either side.
    if (team == BattleGlobal::TEAM2) squadPosition.x = 2 - squadPosition.x;

    Grid* g = grid();
    cell = g ? g->GetCase(team, squadNumber, squadPosition) : nullptr;
    if (!cell) return false;

    view = UnitView::create("", KVUtils::batchNode, UnitView::NO_Z_ORDER);
    if (!view) return false;
    // In battle a larva shows its larva head until it grows up.
    view->grownFace = false;
    view->SetMetaUnit(metaActor->unit.get());
    view->SetIdle();
    view->setTouchEnabled(true);
    view->setContentSize({VIEW_SIZE, VIEW_SIZE});
    view->setAnchorPoint({0.5f, 0.05f});
    if (displayLayer) displayLayer->addChild(view.get());
    // The listener captures a bare pointer to the actor, which is why StopAndUnlink takes it off
    // the view.
    view->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) onClickActorView();
    });

    cell->occupant = this;
    // The list of extra cells must have its size before AddSupGridCase works with it.
    RefreshSupGridCase();
    AddSupGridCase();

    view->SetPosition(Grid::gridCasePosition(cell));
    CheckOffsetUnit();
    // The scale is computed from the figure's height on the field, so it has to follow the
    // placement.
    applyFigureScale();

    RoundManager* r = round();
    effects = engine::adopt(
        new SpecialEffectManager(this, loadout.get_specialEffect(),
                                 r && r->summonManager ? &r->summonManager->raiseTriggers : nullptr));
    bonusStats = engine::adopt(new MetaStatsList());
    isRemoved = isDying = false;

    // A figure that joins a standing battle finds its depth at once; the deploying armies are
    // sorted together when both stand, which leaves every figure where these sorts would.
    if (!BattleGlobal::instance().deploying) SortOnAllY();
    effects->CastModifier(this);
    // Reads the timed effects, so it has to come after the effect manager is made.
    CheckLarva();
    if (isLarva) view->SetLarva();
    pendingDamage = 0;
    return true;
}

// ---- readers ------------------------------------------------------------------------------------

KV_MetaUnit* KV_Actor::Unit() const {
    return metaActor ? metaActor->unit.get() : nullptr;
}

MetaPlayerEquipement* KV_Actor::Loadout() const {
    KV_MetaUnit* unit = Unit();
    return unit ? unit->loadout.get() : nullptr;
}

int KV_Actor::CreatureGenre() const {
    const MetaPlayerEquipement* loadout = Loadout();
    // Genre 0 stands for an actor without a loadout.
    return loadout ? loadout->get_creatureEquip()->definition->genre : 0;
}

int KV_Actor::AttackType() const {
    const MetaPlayerEquipement* loadout = Loadout();
    const ModelAttack* attack = loadout ? loadout->get_attack() : nullptr;
    // No attack at all acts as the single attack on the scanned target.
    return attack ? attack->type : ModelAttack::TYPE_SINGLEATTACK;
}

int KV_Actor::UnitId() const {
    const KV_MetaUnit* unit = Unit();
    return unit ? unit->id : KV_MetaUnit::ID_EMPTY;
}

BattleArmy* KV_Actor::Army() const {
    RoundManager* r = round();
    return r ? r->ArmyOf(team) : nullptr;
}

// Searches the army's squads for this very actor instead of trusting squadNumber. An actor that
// has been dropped from its squad's list gets null.
BattleSquad* KV_Actor::Squad() const {
    BattleArmy* army = Army();
    if (!army) return nullptr;
    for (const auto& squad : army->squads)
        for (const auto& a : squad->actors)
            if (a.get() == this) return squad.get();
    return nullptr;
}

int KV_Actor::FigureBusy() const {
    return view ? static_cast<int>(view->animBusy) : 0;
}

engine::Node* KV_Actor::VisibleSkeleton() const {
    return view ? view->GetValidArm() : nullptr;
}

// ---- cells --------------------------------------------------------------------------------------

void KV_Actor::RefreshSupGridCase() {
    // Gives one empty slot to each extra cell of the meta-actor. Cells already entered here are
    // forgotten without being freed, so free them with DeleteSupGridCase beforehand.
    coveredCells.assign(metaActor->coveredCells.size(), nullptr);
}

void KV_Actor::AddSupGridCase() {
    ActorMovement::CoverCells(*this);
}

void KV_Actor::DeleteSupGridCase() {
    ActorMovement::UncoverCells(*this);
}

bool KV_Actor::CheckSupGridCase(int dx, int dy) const {
    return ActorMovement::CellsFreeFor(*this, dx, dy);
}

// ---- movement -----------------------------------------------------------------------------------

void KV_Actor::Move() {
    // A dying figure still holds its cell but no longer marches.
    if (isDying) return;
    if (team == BattleGlobal::TEAM1)
        CheckMoveRight();
    else
        CheckMoveLeft();
}

void KV_Actor::Move2() {
    Move();
}

void KV_Actor::CheckMoveRight() {
    // The sign is the direction: team 1 steps towards higher columns, team 2 with -1 towards lower
    // ones.
    ActorMovement::MarchStep(*this, 1);
}

void KV_Actor::CheckMoveLeft() {
    ActorMovement::MarchStep(*this, -1);
}

void KV_Actor::MoveInBattleField() {
    if (team == BattleGlobal::TEAM1)
        BattleMoveRight();
    else
        BattleMoveLeft();
}

void KV_Actor::BattleMoveRight() {
    // Unlike MarchStep, FieldStep gets no direction, so the left and right versions make the same
    // call.
    ActorMovement::FieldStep(*this);
}

void KV_Actor::BattleMoveLeft() {
    ActorMovement::FieldStep(*this);
}

KV_Actor* KV_Actor::FindNearestEnnemy(BattleSquad* squad) const {
    return ActorMovement::NearestEnemy(*this, squad);
}

void KV_Actor::GoTo(GridCase* to) {
    ActorMovement::GoTo(*this, to);
}

void KV_Actor::Update() {
    ActorMovement::StartMoves(*this);
}

// Sets up a move of no length from where the figure stands and drops the old target. targetInRange
// keeps its value until the next scan.
void KV_Actor::ResetAll() {
    isMoving = false;
    moveStart = getPosition();
    moveDelta = moveEnd = {0, 0};
    target = nullptr;
}

// ---- range scans --------------------------------------------------------------------------------

void KV_Actor::Attack() {
    if (isDying) return;
    // With infinite range no cell is scanned: the flag is set and target stays as it was.
    if (projectileEffect && projectileEffect->IsInfiniteRange()) {
        targetInRange = true;
        return;
    }
    if (team == BattleGlobal::TEAM1)
        CheckAttackRight();
    else
        CheckAttackLeft();
}

namespace {
// Row by row from the main row upwards, nearest column first; stops at the grid's edge and at the
// first living enemy; a dying enemy is remembered but skipped.
void scan(KV_Actor& actor, int forward, int rows, int distance) {
    Grid* g = grid();
    if (!g || !actor.cell) return;
    for (int i = 0; i < rows; ++i) {
        // Column 0, the actor's own, is skipped. From column 10 with distance 2 and forward 1 the
        // cells are 11 and 12.
        for (int j = 1; j <= distance; ++j) {
            const GridCase* c = g->GetCaseFromPos(actor.cell->pos.x + forward * j, actor.cell->pos.y + i);
            // The edge ends the whole scan, including the rows still to come.
            if (!c) return;
            if (KV_Actor* enemy = g->CheckAttackCase(actor.team, c)) {
                // A dying enemy is stored too, so target can be set while targetInRange is false.
                // A living one found later replaces it.
                actor.target = enemy;
                if (!enemy->isDying) {
                    actor.targetInRange = true;
                    return;
                }
            }
            // Clearing the flag at each cell without a living enemy wipes out a true left over
            // from an earlier turn.
            actor.targetInRange = false;
        }
    }
}
}  // namespace

void KV_Actor::CheckAttackRight() {
    const MetaPlayerEquipement* loadout = Loadout();
    // The loadout gives the number of rows to scan, with one row when there is no loadout.
    scan(*this, 1, loadout ? loadout->get_hauteur() : 1, range);
}

void KV_Actor::CheckAttackLeft() {
    const MetaPlayerEquipement* loadout = Loadout();
    scan(*this, -1, loadout ? loadout->get_hauteur() : 1, range);
}

// Looks at the one cell next to the main cell and changes no field of the actor. A dying enemy is
// returned as well, since CheckAttackCase does not test for it.
KV_Actor* KV_Actor::CheckCasterAttackRight() const {
    Grid* g = grid();
    return g && cell ? g->CheckAttackCase(team, g->GetCaseFromPos(cell->pos.x + 1, cell->pos.y)) : nullptr;
}

KV_Actor* KV_Actor::CheckCasterAttackLeft() const {
    Grid* g = grid();
    return g && cell ? g->CheckAttackCase(team, g->GetCaseFromPos(cell->pos.x - 1, cell->pos.y)) : nullptr;
}

void KV_Actor::CheckAttackRightSummon() {
    // Scans 15 columns on the main row, whatever the actor's own range and row count are.
    scan(*this, 1, 1, 15);
}

void KV_Actor::CheckAttackLeftSummon() {
    scan(*this, -1, 1, 15);
}

// ---- targets ------------------------------------------------------------------------------------

void KV_Actor::appendTarget(KV_Actor* actor) {
    // The list holds references, so a target stays alive until the strike even if the battle drops
    // it meanwhile.
    if (actor) targets.emplace_back(actor);
}

void KV_Actor::appendOccupants(const std::vector<TargetAreas::Cell>& cells) {
    Grid* g = grid();
    if (!g) return;
    // Nothing filters duplicates: an occupant that holds two of the given cells is listed twice
    // and struck twice. Cells off the field are passed over, and team is not looked at.
    for (const TargetAreas::Cell& at : cells)
        if (const GridCase* c = g->GetCaseFromPos(at.column, at.row)) appendTarget(c->occupant);
}

void KV_Actor::SelectTarget() {
    ActorTargets::Select(*this);
}

void KV_Actor::buffOwnSquadForSingleAttack() {
    ActorTargets::BuffOwnSquad(*this);
}

// ---- placement and display ----------------------------------------------------------------------

void KV_Actor::setPosition(engine::Vec2 p) {
    if (view) view->SetPosition(p);
}

engine::Vec2 KV_Actor::getPosition() const {
    // Without a view the actor's cell gives the position, and without a cell it is the origin.
    return view ? view->armPosition : Grid::gridCasePosition(cell);
}

void KV_Actor::setPositionX(float x) {
    if (view) view->SetPositionX(x);
}

float KV_Actor::getPositionX() const {
    return getPosition().x;
}

float KV_Actor::getPositionY() const {
    return getPosition().y;
}

void KV_Actor::setVisible(bool visible) {
    if (view) view->SetVisible(visible);
}

void KV_Actor::set_skeletonRaise(bool raise) {
    skeletonRaise = raise;
    // Raising hides the figure, but passing false does not show it again; that takes a separate
    // setVisible call.
    if (raise) setVisible(false);
}

void KV_Actor::CheckOffsetUnit() {
    ActorFigure::PlaceOnCell(*this);
}

void KV_Actor::applyFigureScale() {
    if (!view) return;
    // The scale follows the height alone: unchanged while the figure keeps its height.
    const float y = getPositionY();
    // The view's scale is compared as well as the height, so a figure whose scale was changed
    // elsewhere gets it set again.
    if (scaledForY && y == scaledY && view->GetArmScaleY() == scaledScale) return;
    // At height 270 the figure is 270 / 540 * 0.13 = 0.065 smaller than BASE_SCALE.
    const float s = BASE_SCALE - (y / kDepthSpan) * kDepthShrink;
    scaledForY = true;
    scaledY = y;
    scaledScale = s;
    view->SetArmScale(s);
    // The negative x scale mirrors team 2. It follows SetArmScale so that the mirrored value is
    // the last one set.
    if (team == BattleGlobal::TEAM2) view->SetArmScaleX(-s);
}

void KV_Actor::SortOnAllY() {
    ActorFigure::SortByDepth(*this);
}

void KV_Actor::updateActor() {
    if (killEffectPending) {
        // The kill effect waits for the second update after the kill: the first raises the timer
        // to 1, the next to 2, which casts it and resets the timer.
        killEffectTimer += 1;
        if (killEffectTimer >= 2) {
            killEffectTimer = 0;
            killEffectPending = false;
            if (effects) effects->CastOnKill();
        }
    }
    upkeepFigure(1);
}

// Tells whether frames may be lumped together through SkipUpkeep. A pending kill effect forbids
// it, because its timer advances one step per updateActor call and SkipUpkeep does not touch it.
bool KV_Actor::QuietUpkeep() const {
    if (killEffectPending) return false;
    if (isRemoved || !view) return true;
    // The figure follows its skeleton only when the skeleton moves: while both move, they must
    // move as one, or the frames in between would decide where the figure stands.
    const engine::Node* skeleton = VisibleSkeleton();
    if (!skeleton || engine::Director::instance().getActionManager().runningActionsOnTarget(view.get()) == 0)
        return true;
    const engine::Vec2 a = skeleton->getPosition(), b = view->getPosition();
    return a.x == b.x && a.y == b.y;
}

void KV_Actor::SkipUpkeep(int frames) {
    upkeepFigure(frames);
}

void KV_Actor::upkeepFigure(int frames) {
    if (isRemoved || !view) return;
    // The figure fades back in by 8 a frame.
    const int opacity = view->GetOpacity();
    // A struck figure at opacity 0 is fully visible after 32 frames, when 256 is capped to 255.
    // The sum is formed in 64 bits so that a large frame count cannot overflow it.
    if (opacity < 255)
        view->SetOpacity(
            static_cast<uint8_t>(std::min<int64_t>(255, opacity + 8 * static_cast<int64_t>(frames))));
    if (const engine::Node* skeleton = VisibleSkeleton()) {
        const engine::Vec2 p = skeleton->getPosition();
        // The view is moved along just when the skeleton's position differs from the stored one,
        // and the scale below then uses the new height.
        if (p.x != view->armPosition.x || p.y != view->armPosition.y) {
            view->armPosition = p;
            view->setPosition(p);
        }
    }
    applyFigureScale();
}

int KV_Actor::syncAndUpdate() {
    // Read before the update, so work started by a kill effect in updateActor shows up in the next
    // call's result.
    const int share = pendingMoves + FigureBusy();
    updateActor();
    return share;
}

void KV_Actor::onClickActorView() {
    BattleGlobal& global = BattleGlobal::instance();
    if (global.battleLayer) global.battleLayer->ShowBattleUnitData(Unit());
}

// ---- effect sprites and sounds ------------------------------------------------------------------

void KV_Actor::playEffect(const EffectSprite& e) {
    // A request without a parent plays on the battle's display layer.
    EffectPlayer::Play(e.animation, e.parent ? e.parent : displayLayer, e.position, e.anchor, e.scale,
                       e.zOrder, e.seconds, e.mirror);
}

void KV_Actor::playAttackSoundA() const {
    if (!projectileEffect || noSound(projectileEffect->attackSoundA)) return;
    KV_SfxFactory::PlayRandomSnd(projectileEffect->attackSoundA, projectileEffect->attackSoundACount);
}

// ---- turn behaviour -----------------------------------------------------------------------------

void KV_Actor::UpdateVisual(bool engaged) {
    ActorTurn::Show(*this, engaged);
}

// ---- hits and damage ----------------------------------------------------------------------------

void KV_Actor::HitTarget(engine::Node* /*node*/, void* /*data*/) {
    strikeTargets([this](KV_Actor& victim) { victim.Hit(this); });
}

void KV_Actor::SpecialHitCallback(engine::Node* node, void* stats) {
    // The untyped pointer must be a MetaStatsList that still exists when the callback fires, as
    // nothing here checks its type.
    SpecialHitTarget(node, static_cast<const MetaStatsList*>(stats));
}

void KV_Actor::SpecialHitTarget(engine::Node* /*node*/, const MetaStatsList* stats) {
    strikeTargets([this, stats](KV_Actor& victim) { victim.specialHit(stats, this); });
}

void KV_Actor::strikeTargets(const std::function<void(KV_Actor& victim)>& strike) {
    // The list is taken first: a hit may end the battle, or start the next attack's target list.
    engine::RefPtr<KV_Actor> self(this);
    const std::vector<engine::RefPtr<KV_Actor>> hit = std::move(targets);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    targets.clear();
    for (const auto& victim : hit) {
        if (!victim) continue;
        // The struck figure flashes: it fades back in over the next frames.
        if (victim->view) victim->view->SetOpacity(0);
        strike(*victim);
    }
}

namespace {
// Attack values against resistances, summed over the ten damage kinds; at least 0.5.
// The first ten stats are the attack values, the next ten the resistances of the same kinds.
double damageOf(const int* attack, const MetaPlayerEquipement& victimLoadout,
                const MetaStatsList& victimBonus) {
    double d = 0;
    const MetaStatsList* base = victimLoadout.get_stats();
    const auto& bonus = victimBonus.values();
    for (int k = 0; k < 10; ++k) {
        const int a = attack[k];
        const int r = (base ? base->values()[k + 10] : 0) + bonus[k + 10];
        // Kinds do not offset each other. Attacks of 12 and 3 against resistances of 5 and 8 give
        // 7, as the second kind adds nothing. A negative resistance raises the damage: 10 against
        // -5 gives 15.
        if (a > 0 && r < a) d += a - r;
    }
    return d <= 0 ? 0.5 : d;
}
}  // namespace

void KV_Actor::Hit(KV_Actor* attacker) {
    const MetaPlayerEquipement* loadout = Loadout();
    if (!metaActor || !loadout || !attacker || !attacker->Loadout()) return;
    int attack[10];
    const MetaStatsList* base = attacker->Loadout()->get_stats();
    const MetaStatsList* bonus = attacker->bonusStats.get();
    // The attacker's bonuses are added to its loadout values here, while the victim's bonuses
    // enter as resistances in damageOf.
    for (int k = 0; k < 10; ++k)
        attack[k] = (base ? base->values()[k] : 0) + (bonus ? bonus->values()[k] : 0);
    const double d = damageOf(attack, *loadout, *bonusStats);
    life -= d;
    // The screen hears of the hit before CheckDie can report the death.
    if (BattleScreenHooks* hooks = BattleGlobal::instance().battleLayer) hooks->OnHit(attacker, this, d);
    // The attacker's kill effect is merely marked here; its own updateActor casts it later.
    if (CheckDie()) attacker->killEffectPending = true;
}

// Uses the given stats alone, without the attacker's loadout or bonuses. The attacker may be null:
// the damage still counts, but no kill effect is marked.
void KV_Actor::specialHit(const MetaStatsList* stats, KV_Actor* attacker) {
    const MetaPlayerEquipement* loadout = Loadout();
    if (!metaActor || !loadout) return;
    int attack[10];
    // Without a stat list the hit carries no attack values: the minimum.
    for (int k = 0; k < 10; ++k) attack[k] = stats ? stats->values()[k] : 0;
    const double d = damageOf(attack, *loadout, *bonusStats);
    life -= d;
    if (BattleScreenHooks* hooks = BattleGlobal::instance().battleLayer) hooks->OnHit(attacker, this, d);
    if (CheckDie() && attacker) attacker->killEffectPending = true;
}

// Takes the damage gathered in pendingDamage in one go. There is no attacker to name, so a death
// here marks no kill effect, and resistances play no part.
void KV_Actor::DamageResolution() {
    if (pendingDamage <= 0) return;
    life -= pendingDamage;
    if (BattleScreenHooks* hooks = BattleGlobal::instance().battleLayer)
        hooks->OnHit(nullptr, this, pendingDamage);
    CheckDie();
    pendingDamage = 0;
}

bool KV_Actor::CheckDie() {
    // True just for the blow that starts the death. Later hits on a dying figure return false, so
    // one death is not credited twice.
    if (life <= 0 && !isDying) {
        Die();
        return true;
    }
    return false;
}

void KV_Actor::Die() {
    // Set before the death effects are cast: damage they do to this same actor then cannot start
    // Die again.
    isDying = true;
    if (BattleScreenHooks* hooks = BattleGlobal::instance().battleLayer) hooks->OnDeath(this);
    if (effects) effects->CastDieEffect();
}

// Takes the dead actor off the field: its auras, its entry in the battle's actor list, its cells
// and its figure. The flag makes a second call harmless, for instance when two callbacks lead
// here.
void KV_Actor::AfterDead(engine::Node* /*node*/, void* /*data*/) {
    if (afterDeadDone) return;
    afterDeadDone = true;
    engine::RefPtr<KV_Actor> self(this);
    isRemoved = true;
    if (effects) {
        effects->RemoveAura();
        effects->RemoveOnRaise();
    }
    std::erase(BattleGlobal::instance().actors, this);
    DeleteSupGridCase();
    // The cell is emptied just if it still names this actor, so another occupant is left alone.
    if (cell && cell->occupant == this) cell->occupant = nullptr;
    if (view) {
        view->stopActionByTag(ActorMovement::kMoveTag);
        view->SetVisible(false);
        view->UnitView_RemoveArmature();
        // With animBusy and pendingMoves both at zero, syncAndUpdate reports no outstanding work
        // for a removed actor.
        view->animBusy = 0;
    }
    pendingMoves = 0;
}

void KV_Actor::ReturnFigureToCache() {
    if (view) view->UnitView_RemoveArmature();
}

// Actions and callbacks are stopped first, so none of them fires into an actor that is being taken
// apart. The steps test for null because create also calls this after an init that failed early.
void KV_Actor::StopAndUnlink() {
    if (view) {
        view->stopAllActions();
        if (engine::Armature* arm = view->GetValidArm()) arm->stopAllActions();
        view->callbackTarget = nullptr;
        view->callbackFunc = nullptr;
        view->addTouchEventListener(nullptr);
        view->UnitView_RemoveArmature();
        view->removeFromParent();
    }
    if (casterSideEffect) {
        casterSideEffect->removeFromParent();
        casterSideEffect = nullptr;
    }
    // Actors that list each other as targets hold references to each other, and emptying the list
    // breaks such a circle.
    targets.clear();
    target = nullptr;
    effects = nullptr;
    pendingMoves = 0;
    // Effect sprites still playing on the field call back into nothing.
    displayLayer = nullptr;
    // DemonTransformation::Rebuild tests this flag, so a transformation that ends late leaves the
    // actor alone.
    unlinked = true;
}

// ---- effect hooks -------------------------------------------------------------------------------

void KV_Actor::CastAura() {
    if (!effects) return;
    // Auras are cast before the start-up effects.
    effects->CastAura();
    effects->CastStartUp();
}

void KV_Actor::CastTimed() {
    if (effects) effects->CastTimed();
}

void KV_Actor::SetSpecialEffectCastTime(double delta) {
    if (effects) effects->SetCastTimeModifier(delta);
}

void KV_Actor::AddSelfDestructTime(int n) {
    if (!effects) return;
    for (const auto& t : effects->timed) {
        if (!TimedEffectEnum::IsSelfDestructTimedEffect(t->id)) continue;
        // Duration and countdown shift by the same amount, and a negative n shortens both. The sum
        // is formed in long long, so 2147483647 + 1 does not overflow on its way into Saturate.
        t->duration = EffectChanges::Saturate(static_cast<long long>(t->duration) + n);
        t->countdown = EffectChanges::Saturate(static_cast<long long>(t->countdown) + n);
    }
}

void KV_Actor::ReduceLarvaTime(int n) {
    if (!isLarva || !effects) return;
    for (const auto& t : effects->timed) {
        // Other timed effects of the larva keep their times. The difference may fall below zero: a
        // countdown of 3 less 5 goes into Saturate as -2.
        if (t->name != "TimedMorphLarva") continue;
        t->duration = EffectChanges::Saturate(static_cast<long long>(t->duration) - n);
        t->countdown = EffectChanges::Saturate(static_cast<long long>(t->countdown) - n);
    }
}

void KV_Actor::CheckLarva() {
    if (!effects) return;
    // The flag is set here but not cleared, so calling this again does not turn a larva back.
    for (const auto& t : effects->timed)
        if (t->name == "TimedMorphLarva") isLarva = true;
}

// ---- casts --------------------------------------------------------------------------------------

void KV_Actor::Cast() {
    ActorCasts::Cast(*this);
}

void KV_Actor::CreateMeleeEffect(engine::Node* /*node*/, void* /*data*/) {
    ActorCasts::MeleeEffect(*this);
}

void KV_Actor::PlayMeleeSound() {
    ActorCasts::MeleeSound(*this);
}

// ---- special-effect hits ------------------------------------------------------------------------

void KV_Actor::createAttackEffect(engine::Node* /*node*/, EffectHitRequest* request) {
    if (!request) return;
    engine::RefPtr<KV_Actor> self(this);
    // The sprite appears at the requested actor or, failing that, at the first listed target. With
    // neither there is no sprite, but the victims are still hit.
    const KV_Actor* at = request->playAt   ? request->playAt.get()
                         : targets.empty() ? nullptr
                                           : targets.front().get();
    if (at)
        playEffect({.animation = request->animation,
                    .position = at->getPosition(),
                    .anchor = request->anchor,
                    .scale = BattleGlobal::instance().effectScale,
                    .seconds = request->displayTime,
                    .mirror = team == BattleGlobal::TEAM2});
    // The victims come from the request, not from targets, which may name other actors.
    for (const auto& victim : request->victims)
        if (victim) victim->specialHit(request->stats.get(), this);
}

void KV_Actor::GenerateTimedDmg(engine::Node* /*node*/, EffectHitRequest* request) {
    if (!request) return;
    engine::RefPtr<KV_Actor> self(this);
    const float scale = BattleGlobal::instance().effectScale;
    // Unlike createAttackEffect, this plays one sprite per victim, after the hit and above the
    // figures.
    for (const auto& victim : request->victims) {
        if (!victim) continue;
        victim->specialHit(request->stats.get(), this);
        playEffect({.animation = request->animation,
                    .position = victim->getPosition(),
                    .anchor = request->anchor,
                    .scale = scale,
                    .zOrder = TOP_EFFECT_Z});
    }
}

void KV_Actor::GenerateTimedDefDmg(engine::Node* /*node*/, EffectHitRequest* request) {
    if (!request) return;
    engine::RefPtr<KV_Actor> self(this);
    const float scale = BattleGlobal::instance().effectScale;
    for (const auto& victim : request->victims) {
        if (!victim) continue;
        // The fixed amount comes off both life and maximum, past resistances and without the 0.5
        // minimum: 8 of 20 less 5 leaves 3 of 15.
        victim->life -= request->amount;
        victim->maxLife -= request->amount;
        if (BattleScreenHooks* hooks = BattleGlobal::instance().battleLayer)
            hooks->OnHit(this, victim.get(), request->amount);
        // The result is ignored, so a death from this loss marks no kill effect for the caster.
        victim->CheckDie();
        playEffect({.animation = request->animation,
                    .position = victim->getPosition(),
                    .anchor = request->anchor,
                    .scale = scale,
                    .zOrder = TOP_EFFECT_Z});
    }
}

void KV_Actor::transformDemonWarrior() {
    DemonTransformation::Transform(*this);
}

/*
 * Keeps the squads of one team ordered from front to back, with index 0 nearest the enemy, and
 * passes the phases of a turn on to them. Init deploys the squads and fills them from the army's
 * data; later ones come from CreateNewSquad, which sorts the list again. Marching, summoning and
 * the rule for the front squad all rely on this order. Distances are taken between squad columns,
 * each the lowest of a block of three. UpdateUnit removes squads that have become empty, so an
 * index is no lasting name for a squad.
 */
#include "battle/BattleArmy.h"

#include <algorithm>

#include "battle/BattleGlobal.h"
#include "battle/BattleSquad.h"
#include "battle/Grid.h"
#include "battle/KV_Actor.h"
#include "battle/PresentWalk.h"
#include "battle/RoundManager.h"
#include "battle/Summon.h"
#include "battle/SummonManager.h"
#include "definitions/MetaSquadSpeed.h"
#include "definitions/MetaSquadSpeedEnum.h"
#include "model/KV_MetaActor.h"
#include "model/KV_MetaArmy.h"
#include "model/KV_MetaSquad.h"
#include "model/KV_MetaUnit.h"
#include "model/MetaPlayerEquipement.h"

namespace {
// Deployment: squad 1 of team 1 stands on columns 18 to 20, of team 2 on 25 to 27; each further
// squad one block and one empty column further back.
constexpr int kTeam1FrontColumn = 18, kTeam2FrontColumn = 25, kSquadSpacing = 4;
// Blocks three columns apart touch.
constexpr int kTouching = 3;
// A gap of this many columns between two squad columns holds a new block.
constexpr int kGap = 6;

RoundManager* round() {
    return BattleGlobal::instance().roundManager.get();
}

// The meta-actor of a unit placed in squad of team: a copy of the unit at the squad's speed, its
// range, reload time and covered cells.
engine::RefPtr<KV_MetaActor> metaActorFor(const KV_MetaUnit& unit, const BattleSquad& squad) {
    engine::RefPtr<KV_MetaActor> meta = engine::adopt(new KV_MetaActor());
    meta->squad = squad.number;
    meta->side = squad.team;
    // The copy comes first: the squad's speed then replaces the unit's own, and range, reload time
    // and size are read from the copied loadout. Without squad data the unit keeps its speed.
    meta->unit->Copy(unit);
    if (squad.metaSquad) meta->unit->speed = squad.metaSquad->speed;
    const MetaPlayerEquipement& loadout = *meta->unit->loadout;
    meta->range = loadout.get_Range();
    meta->reloadTime = loadout.get_reloadTime();
    meta->SetCoveredCells(loadout.get_largeur(), loadout.get_hauteur());
    return meta;
}
}  // namespace

BattleArmy::BattleArmy(int team) : team(team) {}

BattleArmy::~BattleArmy() = default;

void BattleArmy::Init(KV_MetaArmy* army, bool /*flag*/) {
    metaArmy = army;
    // CreateNewSquad adds one before using the number, so later squads are numbered from
    // DEPLOYED_SQUADS + 2 and cannot share a number with a deployed one.
    lastSquadNumber = DEPLOYED_SQUADS + 1;
    for (int index = 0; index < DEPLOYED_SQUADS; ++index) {
        // The first squads stand at columns 18, 14 and 10 for team 1 and at 25, 29 and 33 for team
        // 2, so the list is in order from the start.
        const int column = team == BattleGlobal::TEAM1 ? kTeam1FrontColumn - kSquadSpacing * index
                                                       : kTeam2FrontColumn + kSquadSpacing * index;
        engine::RefPtr<BattleSquad> squad = engine::adopt(new BattleSquad(team, index + 1, column));
        // A squad is created even without army data; InitArmy then leaves it unfilled and its
        // closing UpdateUnit removes it if it is empty.
        squad->Init(army ? army->GetSquad(index + 1) : nullptr);
        squads.push_back(squad);
    }
    InitArmy();
}

void BattleArmy::InitArmy() {
    for (const auto& squad : squads) {
        if (!squad->metaSquad) continue;
        for (int i = KV_MetaSquad::CELL_COUNT - 1; i >= 0; --i) {
            const KV_MetaUnit* cell = squad->metaSquad->GetCell(i);
            // A covered cell belongs to a larger unit that is built from its own main cell, so
            // building here as well would double it.
            if (!cell || cell->id == KV_MetaUnit::ID_EMPTY || cell->id == KV_MetaUnit::ID_COVERED) continue;
            engine::RefPtr<KV_MetaActor> meta = metaActorFor(*cell, *squad);
            squad->buildUnit(meta.get());
        }
    }
    UpdateUnit();
}

// Searches by number because the position in the list changes when squads are removed or added.
// Null means that no squad with that number is left.
BattleSquad* BattleArmy::GetSquad(int number) const {
    for (const auto& squad : squads)
        if (squad->number == number) return squad.get();
    return nullptr;
}

int BattleArmy::Forward() const {
    return team == BattleGlobal::TEAM1 ? 1 : -1;
}

BattleArmy* BattleArmy::Enemy() const {
    RoundManager* r = round();
    if (!r) return nullptr;
    return team == BattleGlobal::TEAM1 ? r->team2Army.get() : r->team1Army.get();
}

// A squad may advance while more than three columns lie between it and the block ahead, which for
// the front squad is the enemy's front block. A team 1 squad at 14 behind one at 18 has a distance
// of 4 and may go to 15; there the distance is 3, the blocks touch and it stops.
bool BattleArmy::CanMove(int index) const {
    if (index < 0 || index >= static_cast<int>(squads.size())) return false;
    const int a = squads[static_cast<std::size_t>(index)]->column;
    int b;
    if (index > 0) {
        b = squads[static_cast<std::size_t>(index - 1)]->column;
    } else {
        const BattleArmy* enemy = Enemy();
        // With no enemy squad left there is nobody to march towards.
        if (!enemy || enemy->squads.empty()) return false;
        b = enemy->squads.front()->column;
    }
    return team == BattleGlobal::TEAM1 ? b - a > kTouching : a - b > kTouching;
}

// Goes from front to back, so each squad measures against the column the one ahead has just
// reached: when 18 has moved to 19, the squad at 14 sees a distance of 5. An engaged squad keeps
// its column, but its members are still moved.
void BattleArmy::Move() {
    for (std::size_t i = 0; i < squads.size(); ++i) {
        BattleSquad& squad = *squads[i];
        if (CanMove(static_cast<int>(i))) {
            if (squad.SpeedValue() > 0) {
                if (!squad.engaged) squad.column += Forward();
                squad.Move();
            }
        } else if (squad.engaged) {
            squad.Move();
        }
    }
}

void BattleArmy::Move2() {
    for (std::size_t i = 0; i < squads.size(); ++i) {
        BattleSquad& squad = *squads[i];
        if (CanMove(static_cast<int>(i))) {
            // Only squads of speed 2 or more march here, so together with Move they gain two
            // columns. A squad in contact with the block ahead gets its second step at any speed,
            // provided it is engaged.
            if (squad.SpeedValue() >= 2 && !squad.engaged) {
                squad.column += Forward();
                squad.Move2();
            }
        } else if (squad.engaged) {
            squad.Move2();
        }
    }
}

void BattleArmy::Attack() {
    // The phases use walkPresent because squads may leave the list while it is being walked;
    // ResetAll below manages with a plain loop.
    walkPresent(squads, [](BattleSquad& s) { s.Attack(); });
}

void BattleArmy::DamageResolution() {
    walkPresent(squads, [](BattleSquad& s) { s.DamageResolution(); });
}

void BattleArmy::UpdateVisual() {
    walkPresent(squads, [](BattleSquad& s) { s.UpdateVisual(); });
}

void BattleArmy::CastAura() {
    walkPresent(squads, [](BattleSquad& s) { s.CastAura(); });
}

void BattleArmy::ResetAll() {
    for (const auto& s : squads) s->ResetAll();  // drops no squad
}

void BattleArmy::SortOnce() {
    // Shared by reference among all squads of the walk, so that a squad can tell the following
    // ones that the field is already sorted. One depth sort covers every figure.
    bool fieldSorted = false;
    walkPresent(squads, [&](BattleSquad& s) { s.SortOnce(fieldSorted); });
}

void BattleArmy::UpdateUnit() {
    // Runs backwards, so that erasing a squad does not shift those still to be visited. The
    // decrement sits in the condition because the index is unsigned: with three squads it takes 2,
    // 1 and 0, with none the body never runs.
    for (std::size_t i = squads.size(); i-- > 0;) {
        // This reference keeps the squad alive through its own update and while it is erased from
        // the list.
        engine::RefPtr<BattleSquad> squad = squads[i];
        squad->UpdateUnit();
        if (squad->isEmpty()) squads.erase(squads.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (squads.empty()) return;
    // The front squad always advances, even when the player set it to hold.
    BattleSquad& front = *squads.front();
    // The speed is held twice, in the squad's data and in each unit's copy from metaActorFor, so
    // both are raised. Units added later take theirs from the squad's data.
    if (front.SpeedValue() <= 0) {
        if (front.metaSquad) front.metaSquad->speed = MetaSquadSpeedEnum::SPEED_SLOW;
        for (const auto& actor : front.actors)
            if (actor->Unit()) actor->Unit()->speed = MetaSquadSpeedEnum::SPEED_SLOW;
    }
}

// Also true for an army without any squads, which is its state once UpdateUnit has removed the
// last one.
bool BattleArmy::CheckAllUnitsDead() const {
    return std::all_of(squads.begin(), squads.end(), [](const auto& s) { return s->isEmpty(); });
}

// Chooses within the first squad that has units, not evenly across the army. Squads beyond the
// first DEPLOYED_SQUADS in the list are not considered.
KV_Actor* BattleArmy::GetRandomUnit() const {
    const std::size_t n = std::min<std::size_t>(squads.size(), DEPLOYED_SQUADS);
    for (std::size_t i = 0; i < n; ++i)
        if (!squads[i]->isEmpty()) return squads[i]->GetRandomUnit();
    return nullptr;
}

void BattleArmy::RemoveAllUnit() {
    squads.clear();
}

// The returned pointer owns nothing; the list holds the squad. It starts without units and the
// next UpdateUnit removes it if it is still empty by then.
BattleSquad* BattleArmy::CreateNewSquad(int column) {
    lastSquadNumber += 1;
    engine::RefPtr<KV_MetaSquad> meta = engine::adopt(new KV_MetaSquad(lastSquadNumber, metaArmy, column));
    meta->speed = MetaSquadSpeedEnum::SPEED_SLOW;
    engine::RefPtr<BattleSquad> squad = engine::adopt(new BattleSquad(team, lastSquadNumber, column));
    squad->Init(meta.get());
    squads.push_back(squad);
    reArrangeSquad();
    return squad.get();
}

// The front is the highest column for team 1 and the lowest for team 2: columns 18, 10 and 14
// become 18, 14, 10 for team 1 and 10, 14, 18 for team 2. Squads on equal columns keep their
// order.
void BattleArmy::reArrangeSquad() {
    const bool team1 = team == BattleGlobal::TEAM1;
    std::stable_sort(squads.begin(), squads.end(), [team1](const auto& a, const auto& b) {
        return team1 ? a->column > b->column : a->column < b->column;
    });
}

// Counts over the battle's list of actors, across all squads of the side. Dying actors still in
// that list count too.
bool BattleArmy::IsUnitReachMaxCount(int side, int unitId, int maximum) const {
    int count = 0;
    for (const KV_Actor* actor : BattleGlobal::instance().actors)
        if (actor->team == side && actor->UnitId() == unitId) ++count;
    return count >= maximum;
}

// Looks for a place from front to back: a gap ahead of a squad is preferred to a free cell inside
// it, and a new block behind the last squad comes last. An army without squads gets no summon.
void BattleArmy::PushSummon(int type, bool countingRaise) {
    const BattleArmy* enemy = Enemy();
    if (!enemy || enemy->squads.empty()) return;
    const bool team1 = team == BattleGlobal::TEAM1;
    const int f = enemy->squads.front()->column;
    RoundManager* r = round();
    if (!r || !r->grid) return;

    // A squad created in a gap takes the newcomer whether or not it finds its place; an empty squad
    // is dropped at the start of the next turn.
    auto intoNewSquad = [&](int column) { CreateSummon(CreateNewSquad(column), type, countingRaise, -1); };

    for (std::size_t i = 0; i < squads.size(); ++i) {
        BattleSquad* s = squads[i].get();
        if (i > 0) {
            const int p = squads[i - 1]->column;
            // Six columns are the squad's own three plus three for the newcomer. For team 1 with
            // squads at 18 and 12, the new one goes to 15 and fills 15 to 17 exactly.
            if (team1 ? p - s->column >= kGap : s->column - p >= kGap) {
                intoNewSquad(team1 ? p - 3 : p + 3);
                // The loop must end here, because the new squad has changed and reordered the list
                // it runs over.
                return;
            }
        } else if (team1) {
            // Past the middle of the field the new block touches the enemy's front block; before it,
            // it takes the middle block.
            if (f < 22) {
                if (f - s->column >= kGap) return intoNewSquad(f - 3);
            } else if (22 - s->column >= kGap) {
                return intoNewSquad(19);
            }
        } else {
            // The mirror image for team 2: the middle block starts at 24, so the front squad must
            // stand at 30 or beyond to leave room. With the enemy's front at 23, the new block
            // goes to 26 and touches it.
            if (f > 21) {
                if (s->column - f >= kGap) return intoNewSquad(f + 3);
            } else if (s->column - 24 >= kGap) {
                return intoNewSquad(24);
            }
        }
        if (i + 1 == squads.size()) {
            if (CreateSummon(s, type, countingRaise, static_cast<int>(i))) return;
            // A summon can also fail because the limit is reached. While the block still has a
            // free cell, such a failure opens no new squad.
            const bool full = r->grid->ReturnFreePosition(s->column, team).x < 0;
            // Keeps the new block on the field side of the edge: the last columns to allow it are
            // 3 for team 1, which gives 0, and 40 for team 2, which gives 43.
            if (full && (team1 ? s->column > 2 : s->column < 41)) {
                intoNewSquad(team1 ? s->column - 3 : s->column + 3);
                return;
            }
            // Step 3 would try the same squad again: nothing more to try.
            return;
        }
        if (CreateSummon(s, type, countingRaise, static_cast<int>(i))) return;
    }
}

bool BattleArmy::CreateSummon(BattleSquad* squad, int type, bool countingRaise, int /*index*/) {
    RoundManager* r = round();
    if (!squad || !r || !r->grid) return false;
    GridPos position = r->grid->ReturnFreePosition(squad->column, squad->team);
    // Must come before the mirroring below, which would turn a column of -1 into 3 and hide the
    // failed search.
    if (position.x < 0) return false;
    // The limit counts raised undead for all three kinds.
    if (IsUnitReachMaxCount(team, Summon::ID_UNDEAD, MAX_UNDEAD)) return false;
    engine::RefPtr<KV_MetaUnit> unit = Summon::CreateUnit(type);
    if (!unit) return false;
    // Columns within the block are counted the other way round for team 2: 0 becomes 2, 1 stays
    // and 2 becomes 0.
    if (squad->team == BattleGlobal::TEAM2) position.x = 2 - position.x;
    unit->position = position;
    engine::RefPtr<KV_MetaActor> meta = metaActorFor(*unit, *squad);
    if (!squad->buildSummon(meta.get())) return false;
    // Reported only after the unit has really been built, and only for undead whose caller asked
    // for the raise to count.
    if (countingRaise && type == Summon::TYPE_UNDEAD && r->summonManager)
        r->summonManager->CastOnUndeadRaise(type, team);
    return true;
}

#include "battle/BattleSquad.h"

#include <algorithm>

#include "battle/BattleArmy.h"
#include "battle/BattleGlobal.h"
#include "battle/BattleScreenHooks.h"
#include "battle/Grid.h"
#include "battle/KV_Actor.h"
#include "battle/PresentWalk.h"
#include "battle/RoundManager.h"
#include "definitions/MetaSquadSpeed.h"
#include "definitions/MetaSquadSpeedEnum.h"
#include "definitions/ModelEquipement.h"
#include "effects/Aura.h"
#include "effects/SpecialEffectManager.h"
#include "model/KV_MetaActor.h"
#include "model/KV_MetaSquad.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"
#include "model/MetaStatsList.h"

BattleSquad::BattleSquad(int team, int number, int column) : column(column), number(number), team(team) {}

BattleSquad::~BattleSquad() = default;

void BattleSquad::Init(KV_MetaSquad* squad) {
    metaSquad = squad;
}

KV_Actor* BattleSquad::buildUnit(KV_MetaActor* metaActor) {
    BattleGlobal& global = BattleGlobal::instance();
    KV_Actor* actor = KV_Actor::create(global.displayLayer.get(), metaActor);
    if (!actor) return nullptr;
    if (global.roundManager) global.roundManager->KeepActor(actor);
    // The squad's reference keeps the autoreleased actor alive; the global list below holds a
    // plain pointer, which AfterDead takes out again.
    actors.emplace_back(actor);
    global.actors.push_back(actor);
    return actor;
}

KV_Actor* BattleSquad::buildSummon(KV_MetaActor* metaActor) {
    KV_Actor* actor = buildUnit(metaActor);
    if (!actor) return nullptr;
    actor->set_skeletonRaise(true);
    // The newcomer is already in the squad here, and a harmful aura can kill it, so the returned
    // actor may be dying.
    addAura(actor);
    ReArrangeUnit();
    BattleGlobal& global = BattleGlobal::instance();
    if (global.battleLayer) global.battleLayer->OnSummon(actor);
    return actor;
}

int BattleSquad::SpeedValue() const {
    const MetaSquadSpeed* speed = metaSquad ? metaSquad->GetSpeed() : nullptr;
    return speed && speed->value > 0 ? speed->value : 0;
}

int BattleSquad::FrontColumn() const {
    return team == BattleGlobal::TEAM1 ? column + 2 : column;
}

std::vector<KV_Actor*> BattleSquad::actorsInZone(bool secondStep) const {
    std::vector<KV_Actor*> zone;
    zone.reserve(actors.size());
    for (const auto& actor : actors) {
        if (!actor->cell) continue;
        const int c = actor->cell->pos.x;
        const bool inside =
            team == BattleGlobal::TEAM1 ? c <= column + 2 : (secondStep ? c > column : c >= column - 2);
        if (inside) zone.push_back(actor.get());
    }
    return zone;
}

void BattleSquad::Move() {
    // An engaged squad makes this first step whatever its speed; the second step needs speed 2
    // even in melee.
    if (engaged) {
        for (KV_Actor* actor : actorsInZone(false)) actor->MoveInBattleField();
    } else if (SpeedValue() > 0) {
        // In ReArrangeUnit order the front actors step first and leave their cells before those
        // behind test them.
        for (KV_Actor* actor : actorsInZone(false)) actor->Move();
    }
}

void BattleSquad::Move2() {
    if (SpeedValue() < 2) return;
    for (KV_Actor* actor : actorsInZone(true)) {
        if (engaged)
            actor->MoveInBattleField();
        else
            actor->Move2();
    }
}

void BattleSquad::UpdateUnit() {
    // A dying actor stays until AfterDead sets isRemoved, so a squad whose last figure is still
    // falling does not count as empty.
    std::erase_if(actors,
                  [this](const engine::RefPtr<KV_Actor>& a) { return a->isRemoved || a->team != team; });
    if (!actors.empty()) return;
    if (metaSquad) metaSquad->speed = MetaSquadSpeedEnum::SPEED_HOLD;
    if (engaged) {
        RoundManager* round = BattleGlobal::instance().roundManager.get();
        if (round) round->StopBattleField();
    }
}

KV_Actor* BattleSquad::GetRandomUnit() const {
    // An empty squad uses up no random draw.
    if (actors.empty()) return nullptr;
    return actors[static_cast<std::size_t>(BattleGlobal::RandomIndex(static_cast<int>(actors.size())))].get();
}

engine::Vec2 BattleSquad::GetPos0() const {
    const RoundManager* round = BattleGlobal::instance().roundManager.get();
    const GridCase* c = round && round->grid ? round->grid->GetCaseFromPos(FrontColumn(), 0) : nullptr;
    return Grid::gridCasePosition(c);
}

void BattleSquad::ReArrangeUnit() {
    // Team 1 faces higher columns, so its front column has the highest x; team 2 the lowest.
    auto before = [this](const KV_Actor* a, const KV_Actor* b) {
        const GridPos& p = a->squadPosition;
        const GridPos& q = b->squadPosition;
        if (p.x != q.x) return team == BattleGlobal::TEAM1 ? p.x > q.x : p.x < q.x;
        return p.y < q.y;
    };
    // Eighteen passes of adjacent exchanges from the end to the start sort a full block; an
    // exchange needs strict order, so equal positions keep theirs.
    const std::size_t n = actors.size();
    for (int pass = 0; pass < KV_MetaSquad::CELL_COUNT; ++pass)
        for (std::size_t i = n; i-- > 1;)
            if (before(actors[i].get(), actors[i - 1].get())) std::swap(actors[i], actors[i - 1]);
}

namespace {

bool genreIn(int filter, int genre, bool allMatchesAnyFilter) {
    if (filter == 0 || filter == genre) return true;
    // An aura of the own squad passes on an "all creatures" filter; one of the armies passes on a
    // newcomer of every genre. The asymmetry is the game's own.
    return allMatchesAnyFilter ? genre == ModelEquipement::GENRE_CREATURE_ALL
                               : filter == ModelEquipement::GENRE_CREATURE_ALL;
}

void applyAura(const Aura& aura, KV_Actor* newcomer) {
    if (aura.stats)
        for (int id = 1; id <= MetaStatsList::COUNT; ++id)
            newcomer->bonusStats->setValueOfId(
                id, newcomer->bonusStats->valueOfId(id) + aura.stats->valueOfId(id));
    // Life and maximum move together, so a negative bonus can bring life to 0 or below; the check
    // at the end then starts the death.
    newcomer->life += aura.lifeBonus;
    newcomer->maxLife += aura.lifeBonus;
    newcomer->range = std::max(1, newcomer->range + aura.rangeBonus);
    const MetaEquipement* weapon = newcomer->Loadout() ? newcomer->Loadout()->get_weaponEquip() : nullptr;
    if (weapon && weapon->definition->caster) {
        // The countdown shifts along with the full time, so the aura already affects the shot now
        // being loaded.
        newcomer->reloadTime += aura.casterReloadBonus;
        newcomer->reloadCountdown += aura.casterReloadBonus;
    }
    newcomer->CheckDie();
}

}  // namespace

void BattleSquad::addAura(KV_Actor* newcomer) {
    if (!newcomer || !newcomer->effects) return;
    BattleArmy* own = newcomer->Army();
    BattleArmy* enemy = own ? own->Enemy() : nullptr;
    const int genre = newcomer->CreatureGenre();
    const bool elemental = [&] {
        const MetaEquipement* creature =
            newcomer->Loadout() ? newcomer->Loadout()->get_creatureEquip() : nullptr;
        return creature && creature->definition->isElemental();
    }();

    // Each aura is looked at from a copy of the holders present now: applying one may kill the
    // newcomer, and its death effects may change the field.
    auto offer = [&](const std::vector<engine::RefPtr<KV_Actor>>& holders, auto accepts) {
        const std::vector<engine::RefPtr<KV_Actor>> present = holders;
        for (const auto& holder : present) {
            // The newcomer was added before this call and so appears among the holders; its own
            // auras must not be applied to it here.
            if (holder.get() == newcomer || !holder->effects) continue;
            const std::vector<engine::RefPtr<Aura>> auras = holder->effects->auras;
            for (const auto& aura : auras)
                if (accepts(*aura)) applyAura(*aura, newcomer);
        }
    };
    auto allActorsOf = [](BattleArmy* army) {
        std::vector<engine::RefPtr<KV_Actor>> all;
        if (!army) return all;
        for (const auto& squad : army->squads)
            all.insert(all.end(), squad->actors.begin(), squad->actors.end());
        return all;
    };

    offer(actors, [&](const Aura& a) {
        return genreIn(a.genreFilter, genre, false) && a.range == Aura::RANGE_SQUAD;
    });
    offer(allActorsOf(own), [&](const Aura& a) {
        return genreIn(a.genreFilter, genre, true) &&
               (a.range == Aura::RANGE_ARMY || a.range == Aura::RANGE_ALL ||
                (a.range == Aura::RANGE_ALL_ELEMENTAL && elemental));
    });
    // Enemy holders reach the newcomer only with the two widest ranges; an army-wide aura stays on
    // its own side.
    offer(allActorsOf(enemy), [&](const Aura& a) {
        return genreIn(a.genreFilter, genre, true) &&
               (a.range == Aura::RANGE_ALL || (a.range == Aura::RANGE_ALL_ELEMENTAL && elemental));
    });
}

void BattleSquad::Attack() {
    walkPresent(actors, [](KV_Actor& a) { a.Attack(); });
}

void BattleSquad::DamageResolution() {
    walkPresent(actors, [](KV_Actor& a) { a.DamageResolution(); });
}

void BattleSquad::UpdateVisual() {
    walkPresent(actors, [this](KV_Actor& a) {
        a.UpdateVisual(engaged);
        a.CastTimed();
    });
}

void BattleSquad::CastAura() {
    walkPresent(actors, [](KV_Actor& a) { a.CastAura(); });
}

void BattleSquad::ResetAll() {
    // Clearing the turn's moves drops and adds nobody (the battle keeps every actor it made until
    // it is released), so the squad's own list is walked.
    for (const auto& a : actors) a->ResetAll();
}

void BattleSquad::SortOnce() {
    bool fieldSorted = false;
    SortOnce(fieldSorted);
}

void BattleSquad::SortOnce(bool& fieldSorted) {
    // An actor on the field's list sorts the figures of the whole field by depth and leaves them as
    // the next such actor would: of a run of them, the first does the work. One off the list adds
    // its own figure to the sort.
    const std::vector<KV_Actor*>& field = BattleGlobal::instance().actors;
    walkPresent(actors, [&](KV_Actor& a) {
        const bool onField = std::find(field.begin(), field.end(), &a) != field.end();
        if (onField && fieldSorted) return;
        a.SortOnAllY();
        fieldSorted = onField;
    });
}

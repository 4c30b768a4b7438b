/*
 * Computes how far an actor's figure is drawn from its cell position, and the drawing order of all
 * skeletons on the field. The offset is stored in the actor, because the timed moves of
 * ActorMovement add the same offset to their goal. Placing does not sort, so a figure that changes
 * rows needs a sort of its own.
 */
#include "battle/ActorFigure.h"

#include <algorithm>
#include <vector>

#include "battle/BattleGlobal.h"
#include "battle/KV_Actor.h"
#include "figures/UnitView.h"
#include "model/KV_MetaUnit.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"

namespace {

constexpr float kLargeArtilleryScale = 0.5530933f;

}  // namespace

// The loadout must hold a creature and, unless one of the artillery cases matches first, a special
// equipment, since both are read without a test.
void ActorFigure::PlaceOnCell(KV_Actor& actor) {
    const KV_MetaUnit* unit = actor.Unit();
    if (!unit || unit->id < 0 || !actor.view) return;
    const MetaPlayerEquipement& loadout = *unit->loadout;
    const MetaEquipement* creature = loadout.get_creatureEquip();
    const MetaEquipement* special = loadout.get_specialEquip();
    const float a = KV_Actor::VIEW_SIZE;
    // Mirrors the sideways offset only: a figure of the 6 case is shifted by -a/2 for team 1 and
    // +a/2 for team 2, while the upward shift is a/2 for both.
    const float d = actor.team == BattleGlobal::TEAM2 ? -1.0f : 1.0f;
    float scale = KV_Actor::BASE_SCALE;
    if (creature->isArtillery6Case()) {
        actor.figureOffset = {-0.5f * a * d, 0.5f * a};
    } else if (creature->isArtillery3Case()) {
        actor.figureOffset = {-0.5f * a * d, 0.25f * a};
    } else if (creature->isArtillery9Case()) {
        actor.figureOffset = {-a * d, a};
        scale = kLargeArtilleryScale;
    } else if (special->isBoar() || special->isHorse()) {
        actor.figureOffset = {-0.5f * a * d, 0};
    } else {
        actor.figureOffset = {0, 0};
    }
    actor.view->SetArmScale(scale);
    const engine::Vec2 p = actor.getPosition();
    actor.view->SetPosition({p.x + actor.figureOffset.x, p.y + actor.figureOffset.y});
}

void ActorFigure::SortByDepth(const KV_Actor& actor) {
    // Kept from sort to sort: the figures that change rows in a turn each sort the whole field.
    static std::vector<engine::Node*> skeletons;
    // The list still holds plain pointers from the previous sort, whose nodes may be gone, so they
    // are dropped before anything reads them.
    skeletons.clear();
    for (const KV_Actor* a : BattleGlobal::instance().actors)
        if (engine::Node* s = a->VisibleSkeleton()) skeletons.push_back(s);
    // An actor that is not in the battle's list is still sorted with the rest; the search keeps a
    // listed one from taking two places.
    if (engine::Node* own = actor.VisibleSkeleton();
        own && std::find(skeletons.begin(), skeletons.end(), own) == skeletons.end())
        skeletons.push_back(own);
    // Higher up the field first, figures of one height in the order of the battle's list.
    std::stable_sort(skeletons.begin(), skeletons.end(), [](const engine::Node* a, const engine::Node* b) {
        return a->getPositionY() > b->getPositionY();
    });
    // The index becomes the drawing order: heights 300, 200 and 100 get 0, 1 and 2, so the lowest
    // figure is drawn last.
    for (std::size_t i = 0; i < skeletons.size(); ++i) {
        engine::Node* s = skeletons[i];
        if (s->getParent())
            s->getParent()->reorderChild(s, static_cast<int>(i));
        else
            s->setZOrder(static_cast<int>(i));
    }
}

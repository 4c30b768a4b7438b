#include "battle/ActorFigure.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/BattleGlobal.h"
#include "battle/KV_Actor.h"
#include "engine/Director.h"
#include "figures/UnitView.h"
#include "model/KV_MetaUnit.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"

namespace {

// Figures further up the field are drawn smaller: the scale falls by this much over 540 points.
constexpr float kDepthShrink = 0.13f, kDepthSpan = 540.0f;
constexpr float kLargeArtilleryScale = 0.5530933f;

}  // namespace

void ActorFigure::PlaceOnCell(KV_Actor& actor) {
    const KV_MetaUnit* unit = actor.Unit();
    if (!unit || unit->id < 0 || !actor.view) return;
    const MetaPlayerEquipement& loadout = *unit->loadout;
    const MetaEquipement* creature = loadout.get_creatureEquip();
    const MetaEquipement* special = loadout.get_specialEquip();
    const float a = KV_Actor::VIEW_SIZE;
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

void ActorFigure::ScaleForDepth(KV_Actor& actor) {
    if (!actor.view) return;
    // The scale follows the height alone: unchanged while the figure keeps its height.
    const float y = actor.getPositionY();
    if (actor.scaledForY && y == actor.scaledY && actor.view->GetArmScaleY() == actor.scaledScale) return;
    const float s = KV_Actor::BASE_SCALE - (y / kDepthSpan) * kDepthShrink;
    actor.scaledForY = true;
    actor.scaledY = y;
    actor.scaledScale = s;
    actor.view->SetArmScale(s);
    if (actor.team == BattleGlobal::TEAM2) actor.view->SetArmScaleX(-s);
}

void ActorFigure::SortByDepth(const KV_Actor& actor) {
    std::vector<engine::Node*> skeletons;
    for (const KV_Actor* a : BattleGlobal::instance().actors)
        if (engine::Node* s = a->VisibleSkeleton()) skeletons.push_back(s);
    if (engine::Node* own = actor.VisibleSkeleton();
        own && std::find(skeletons.begin(), skeletons.end(), own) == skeletons.end())
        skeletons.push_back(own);
    std::stable_sort(skeletons.begin(), skeletons.end(), [](const engine::Node* a, const engine::Node* b) {
        return a->getPositionY() > b->getPositionY();
    });
    for (std::size_t i = 0; i < skeletons.size(); ++i) {
        engine::Node* s = skeletons[i];
        if (s->getParent())
            s->getParent()->reorderChild(s, static_cast<int>(i));
        else
            s->setZOrder(static_cast<int>(i));
    }
}

bool ActorFigure::QuietUpkeep(const KV_Actor& actor) {
    if (actor.isRemoved || !actor.view) return true;
    // The figure follows its skeleton only when the skeleton moves: while both move, they must
    // move as one, or the frames in between would decide where the figure stands.
    const engine::Node* skeleton = actor.VisibleSkeleton();
    if (!skeleton ||
        engine::Director::instance().getActionManager().runningActionsOnTarget(actor.view.get()) == 0)
        return true;
    const engine::Vec2 a = skeleton->getPosition(), b = actor.view->getPosition();
    return a.x == b.x && a.y == b.y;
}

void ActorFigure::Upkeep(KV_Actor& actor, int frames) {
    if (actor.isRemoved || !actor.view) return;
    // The figure fades back in by 8 a frame.
    const int opacity = actor.view->GetOpacity();
    if (opacity < 255)
        actor.view->SetOpacity(
            static_cast<uint8_t>(std::min<int64_t>(255, opacity + 8 * static_cast<int64_t>(frames))));
    if (const engine::Node* skeleton = actor.VisibleSkeleton()) {
        const engine::Vec2 p = skeleton->getPosition();
        if (p.x != actor.view->armPosition.x || p.y != actor.view->armPosition.y) {
            actor.view->armPosition = p;
            actor.view->setPosition(p);
        }
    }
    ScaleForDepth(actor);
}

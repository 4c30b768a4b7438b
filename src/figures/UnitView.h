#pragma once
// The figure of one unit wherever the game draws it: a fighter on the battlefield, a cell of the army
// editor, the unit being designed, the battle's data panel. It carries one skeletal armature, the
// shared humanoid "HERO" dressed bone by bone from the unit's five pieces or an artillery piece's own
// skeleton, plays the unit's animations by role, and tells the turn loop whether the animation it
// started last still runs. With a host batch node its armature comes from the shared pool and hangs
// in that batch node; without one the view makes its own armature and holds it as a child.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/BatchNode.h"
#include "engine/Button.h"
#include "engine/Geometry.h"
#include "engine/ImageView.h"
#include "engine/LayerColor.h"
#include "engine/MovementEventType.h"
#include "engine/RefPtr.h"
#include "model/KV_MetaUnit.h"

// A completion call-back: a member of the receiver taking the view and the stored opaque pointer.
using SEL_CallFuncND = void (engine::Ref::*)(engine::Node*, void*);

// Turns a member of any receiver class into a completion call-back.
template <class T>
SEL_CallFuncND callfuncND_selector(void (T::*func)(engine::Node*, void*)) {
    return static_cast<SEL_CallFuncND>(func);
}

class UnitView : public engine::Button {
public:
    // hostZOrder meaning "add the armature to the batch node without a draw order".
    static constexpr int32_t NO_Z_ORDER = -1000000;
    static constexpr float DEFAULT_ARM_SCALE = 0.5926f;
    // One battlefield row: 100 units of a figure at the default scale.
    static constexpr float SQUARE_SIZE = 59.26f;
    // Where a view's own armature stands relative to the view's position.
    static constexpr float ARMATURE_OFFSET_X = 29.63f, ARMATURE_OFFSET_Y = 11.852f;
    // The tween of the animations that have no tween argument.
    static constexpr int DEFAULT_TWEEN = 60;

    // Null when the initialisation fails. batchNode may be null: the view then makes its armatures.
    static UnitView* create(const std::string& name, engine::BatchNode* batchNode, int zOrder);
    ~UnitView() override;
    virtual bool init(const std::string& name, engine::BatchNode* batchNode, int zOrder);

    // Double speed halves every tween. The battle owns the flag; it installs how to read it here
    // (fastSpeedSource), since the figures do not know the battle. No source reads as normal speed.
    static bool (*fastSpeedSource)();
    static bool isFastSpeed();

    // Shows the unit. Null, an empty cell (-1) or a covered cell (-2) shows nothing; otherwise the
    // unit picks its animation set and the view dresses itself again.
    void SetMetaUnit(KV_MetaUnit* unit);
    void UpdateAsset();

    // Hang one piece's pictures on the bones of the humanoid armature. The argument is the piece's
    // picture number as decimal text, or "-1" for the empty picture on every bone of the piece.
    void SetCreature(const std::string& picture);
    void SetArmor(const std::string& picture);
    void SetWeapon(const std::string& picture);
    void SetShield(const std::string& picture);
    void SetHorse(const std::string& picture);
    void SetBoar(const std::string& picture);
    // A larva grew up: it shows its own head from now on.
    void SetLarvaHumanFace();

    // The humanoid armature when set, else the artillery one; may be null.
    // Inline: the turn loop asks every figure for it once or twice a frame.
    engine::Armature* GetValidArm() const {
        return normalArmature ? normalArmature.get() : specialArmature.get();
    }
    // Gives both armatures back (to the pool, or out of the view when the view made them).
    void UnitView_RemoveArmature();

    // The side a battle figure fights for (the battle's team number; TEAM_NONE outside battle): its
    // banner, ground ring and cape wear that side's colour, and a figure of no side shows none of
    // them. Blue and orange stay apart for players who do not tell red from green.
    // Creatures that wear a cape on the back bone ("wing"): the cape takes the side's colour too.
    static constexpr int TEAM_NONE = 0;
    static engine::Color3B TeamColour(int team);
    static bool WearsCape(int creatureGenre);
    void SetTeamColour(int team);
    int GetTeamColour() const { return teamColour; }

    void SetArmScale(float scale);
    void SetArmScaleX(float scale);
    void SetArmScaleY(float scale);
    float GetArmScale() const { return armScaleX; }
    float GetArmScaleX() const { return armScaleX; }
    float GetArmScaleY() const { return armScaleY; }
    void SetOpacity(uint8_t opacity);
    uint8_t GetOpacity() const {
        const engine::Armature* a = GetValidArm();
        return a ? a->getOpacity() : 0;
    }
    void SetPosition(engine::Vec2 point);
    void SetPositionX(float x);
    void SetPositionY(float y);
    void SetVisible(bool visible);

    // Markers of the army editor.
    void ShowDispoSquare();
    void HideDispoSquare();
    void ShowErrorSquare();
    void HideErrorSquare();
    void ShowInventoryHighLight();
    void HideInventoryHighLight();
    void ShowDebugSquare();

    // Plays an animation of the valid armature for tweenFrames frames (halved at double speed),
    // looping as its data says when useDataLoop, else looping.
    void SetAnim(const std::string& animName, int tweenFrames, bool useDataLoop);
    // A uniformly drawn name of the list; "-" (no animation) for an empty list.
    static const std::string& PickRandomInVector(const std::vector<std::string>& names);
    // The movement-event handler of every dressed armature.
    void __armatureCallBack(engine::Armature* armature, engine::MovementEventType type,
                            const std::string& movementName);

    // Animations by role, from the unit's animation set. Those with a receiver store the completion
    // call-back (receiver, func, data) before playing; it runs once, at the next complete or loop
    // complete event of the armature, with this view and data.
    void SetIdle();
    void SetIdleWalk();
    void SetMove();
    void SetChargeUpIdle();
    void SetChargeUpWalk();
    void SetReloadIdle(int tween, engine::Ref* receiver, SEL_CallFuncND func, void* data);
    void SetReloadWalk(int tween, engine::Ref* receiver, SEL_CallFuncND func, void* data);
    void SetDashAttack(int tween, engine::Ref* receiver, SEL_CallFuncND func, void* data);
    void SetAttack(int tween, engine::Ref* receiver, SEL_CallFuncND func, void* data);
    void SetDie(int tween, engine::Ref* receiver, SEL_CallFuncND func, void* data);
    void SetSkeletonRaise();
    void SetSkeletonWarriorRaise();
    void SetLarva();

    engine::LayerColor* dispoSquare = nullptr;
    engine::LayerColor* errorSquare = nullptr;
    engine::LayerColor* inventoryHighLight = nullptr;
    engine::ImageView* debugSquare = nullptr;
    // 1 from the start of an animation by SetAnim until it completes or loops once.
    uint32_t animBusy = 0;
    std::string name;
    engine::RefPtr<engine::Armature> normalArmature;
    engine::RefPtr<engine::Armature> specialArmature;
    float armScaleY = DEFAULT_ARM_SCALE;
    float armScaleX = DEFAULT_ARM_SCALE;
    engine::Vec2 armPosition;
    // Held: squad cells are replaced and actors freed while views still show them.
    engine::RefPtr<KV_MetaUnit> unit;
    // False in battle, where a larva (creature picture 1008) shows the larva head until it grows up.
    bool grownFace = true;
    engine::RefPtr<engine::Ref> callbackTarget;
    SEL_CallFuncND callbackFunc = nullptr;
    void* callbackData = nullptr;
    engine::RefPtr<engine::BatchNode> hostBatchNode;
    int32_t hostZOrder = NO_Z_ORDER;
    int teamColour = TEAM_NONE;

protected:
    UnitView() = default;
    using engine::Button::init;

private:
    // The unit's animation set and cell id, read safely.
    const ModelAnim* animSet() const;
    bool showsNoUnit() const;
    bool isSlow() const;
    void storeCallback(engine::Ref* receiver, SEL_CallFuncND func, void* data);
    // Runs the stored call-back once and clears it.
    void fireStoredCallback();
    // An animation that could not start must not strand its call-back: it runs on the next frame.
    void deferStoredCallback();
    engine::RefPtr<engine::Armature> obtainArmature(const std::string& skeleton);
    void releaseNormal();
    void releaseSpecial();
    void attach(engine::Armature* armature);
    void listenTo(engine::Armature* armature);
    // Pooled armatures come back with the marks of the side they served last.
    void applyTeamColour();

    unsigned callbackGeneration_ = 0;  // changes with every stored call-back
};

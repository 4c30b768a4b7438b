/*
 * Dresses, places and animates the skeletal figure of one unit. SetMetaUnit stores the unit and
 * lets it choose its animation set; UpdateAsset then obtains an armature, hangs the loadout's
 * pictures on its bones through the piece tables and connects its events to the view. Role methods
 * such as SetAttack store a call-back and pass a name to SetAnim; the armature's end event returns
 * through __armatureCallBack, which clears animBusy and runs the call-back. If no animation can
 * start, the scheduler runs it instead. Scale, position and side are kept in the view, so the next
 * armature takes them over.
 */
#include "figures/UnitView.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "definitions/MetaSquadSpeed.h"
#include "definitions/MetaSquadSpeedEnum.h"
#include "definitions/ModelAnim.h"
#include "definitions/ModelEquipement.h"
#include "engine/Director.h"
#include "figures/KVUtilsArmature.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"

namespace {

// One picture of a piece: the suffix after the picture number and the bones that show it.
struct BonePicture {
    // Appended to the picture number as it stands: number 12 with "head.png" asks for the display
    // "12head.png". Tables used only for their bone names leave it empty.
    const char* suffix;
    std::vector<std::string> bones;
};

// One picture may serve several bones, so the outside and inside limbs share it. The table is a
// function-local static, which gives it one fixed address; bonesOf uses that address as part of
// its key.
const std::vector<BonePicture>& creaturePictures() {
    static const std::vector<BonePicture> table = {
        {"head.png", {"head"}},
        {"body.png", {"body"}},
        {"shoulder.png", {"shoulder_outside", "shoulder_inside"}},
        {"arm.png", {"arm_outside", "arm_inside"}},
        {"hand.png", {"hand_outside", "hand_outside2", "hand_inside"}},
        {"thigh.png", {"thigh_outside", "thigh_inside"}},
        {"shank.png", {"shank_outside", "shank_inside"}},
        {"foot.png", {"foot_outside", "foot_inside"}},
        {"back.png", {"wing"}},
    };
    return table;
}

const std::vector<BonePicture>& armorPictures() {
    static const std::vector<BonePicture> table = {
        {"head.png", {"head_armor"}},
        {"body.png", {"body_armor"}},
        {"shoulder.png", {"shoulder_outside_armor", "shoulder_inside_armor"}},
        {"arm.png", {"arm_outside_armor", "arm_inside_armor"}},
        {"shank.png", {"shank_outside_armor", "shank_inside_armor"}},
    };
    return table;
}

// The suffix has no file ending here, so picture 12 becomes the display "12w" on both weapon
// bones.
const std::vector<BonePicture>& weaponPictures() {
    static const std::vector<BonePicture> table = {{"w", {"weapon", "weapon2"}}};
    return table;
}

const std::vector<BonePicture>& shieldPictures() {
    static const std::vector<BonePicture> table = {{"s", {"shield"}}};
    return table;
}

// Front and hind legs have separate pictures, and each thigh has its own, so the bones can't be
// grouped by limb as they are for the creature.
const std::vector<BonePicture>& horsePictures() {
    static const std::vector<BonePicture> table = {
        {"sabot.png", {"horse_hand1", "horse_hand2"}},
        {"leg.png", {"horse_shank1", "horse_shank2"}},
        {"leg04.png", {"horse_thigh1"}},
        {"leg02.png", {"horse_thigh2"}},
        {"tail.png", {"horse_tail"}},
        {"body.png", {"horse_body"}},
        {"head.png", {"horse_head"}},
        {"neck.png", {"horse_neck"}},
        {"leg05.png", {"horse_thigh4"}},
        {"sabot01.png", {"horse_hand4", "horse_hand3"}},
        {"leg01.png", {"horse_shank4", "horse_shank3"}},
        {"leg03.png", {"horse_thigh3"}},
    };
    return table;
}

const std::vector<BonePicture>& boarPictures() {
    static const std::vector<BonePicture> table = {
        {"head.png", {"boar_head"}},
        {"tail.png", {"boar_tail"}},
        {"sabot.png", {"boar_hand1", "boar_hand2"}},
        {"leg.png", {"boar_shank1", "boar_shank2"}},
        {"leg04.png", {"boar_thigh1"}},
        {"leg02.png", {"boar_thigh2"}},
        {"body.png", {"boar_body"}},
        {"sabot01.png", {"boar_hand3", "boar_hand4"}},
        {"leg01.png", {"boar_shank3", "boar_shank4"}},
        {"leg03.png", {"boar_thigh3"}},
        {"leg05.png", {"boar_thigh4"}},
    };
    return table;
}

// The bones of every picture of the piece tables, found by name in one skeleton: a battle dresses
// dozens of humanoid figures, all of one skeleton. -1 for a bone the skeleton lacks.
using TableBones = std::vector<std::vector<int>>;

// Returns bone indices parallel to the table: element [i][j] belongs to bone j of picture i. The
// names are looked up once per pair of skeleton and table, then reused by every armature sharing
// that skeleton. The table is recognised by address, so pass one of the static tables, not a copy.
const TableBones& bonesOf(const engine::Armature& armature, const std::vector<BonePicture>& table) {
    struct Resolved {
        std::weak_ptr<const engine::SkeletonData> skeleton;
        const std::vector<BonePicture>* table;
        TableBones bones;
    };
    // Each entry stays where it is while its skeleton lives, whatever is found later.
    static std::vector<std::unique_ptr<Resolved>> resolved;
    const std::shared_ptr<const engine::SkeletonData>& skeleton = armature.getSkeletonData();
    // A skeleton read again is another skeleton: what was found in the old one goes.
    std::erase_if(resolved, [](const std::unique_ptr<Resolved>& r) { return r->skeleton.expired(); });
    // Neither pointer ordering before the other means both share one owner, that is, the same
    // skeleton object. This compares without locking the weak pointer, and a new skeleton at a
    // reused address can't be mistaken for an old one.
    for (const auto& r : resolved)
        if (r->table == &table && !r->skeleton.owner_before(skeleton) && !skeleton.owner_before(r->skeleton))
            return r->bones;
    TableBones bones;
    for (const BonePicture& picture : table) {
        std::vector<int>& indices = bones.emplace_back();
        for (const std::string& name : picture.bones) indices.push_back(skeleton->findBone(name));
    }
    // Only a weak reference to the skeleton is kept, so this cache doesn't hold a skeleton in
    // memory once its last armature is gone.
    resolved.push_back(std::make_unique<Resolved>(Resolved{skeleton, &table, std::move(bones)}));
    return resolved.back()->bones;
}

// Used by SetCreature with "-1" alone, where the suffix plays no part; the shadow disappears
// together with an empty creature.
const std::vector<BonePicture>& shadowPictures() {
    static const std::vector<BonePicture> table = {{"", {"shadow"}}};
    return table;
}

// Serves only to find the head bone for the larva's head; the suffix isn't read.
const std::vector<BonePicture>& headPictures() {
    static const std::vector<BonePicture> table = {{"", {"head"}}};
    return table;
}

// The bones of HERO and of every artillery skeleton that carry the side's colour, and the back.
const std::vector<BonePicture>& teamPictures() {
    static const std::vector<BonePicture> table = {{"", {"team_mark", "team_banner"}}, {"", {"wing"}}};
    return table;
}

// Artillery pieces have a skeleton of their own, chosen by their animation set.
std::string artillerySkeleton(int animSetId) {
    switch (animSetId) {
        case 1:
            return "CATAPULT";
        case 3:
            return "UNDEADCATAPULT";
        case 5:
            return "GIANTFLAMER";
        case 7:
            return "RUSTYCANNON";
        case 8:
            return "STEAMBEHEMOTH";
        case 12:
            return "STEAMCHARIOT";
        case 15:
            return "AUTOCATAPULT";
        case 16:
            return "PLAGUECANNON";
        case 21:
            return "BALISTA";
        case 30:
            return "CANNON";
        default:
            return "";
    }
}

// Stands for an empty slot in every piece setter. hangOnBones compares against this exact text, so
// pictureText has to return the same string.
const std::string kEmptyPictureText = "-1";
// Used whole, without a suffix, on each bone of an empty piece.
const std::string kEmptyPicture = "0000.png";
// The bow hangs on the shield bone; the weapon bones show this picture instead.
const std::string kBowWeaponPicture = "9999";
const std::string kLarvaPicture = "1008";
const std::string kLarvaHead = "9999head.png";
const std::string kRaiseAnimation = "ANIM_1HAND_SINGLE_MAN_RAISE";
const std::string kLarvaAnimation = "ANIM_LARVA";
const std::string kDeferredCallbackKey = "UnitView.deferredCallback";

// Hangs picture + suffix of each entry of a piece table on the entry's bones of a humanoid figure.
void hangOnBones(engine::Armature* armature, const std::string& picture,
                 const std::vector<BonePicture>& table) {
    // An artillery figure has no humanoid armature, so every piece setter ends here without
    // effect.
    if (!armature) return;
    const TableBones& bones = bonesOf(*armature, table);
    // Built in place: a figure hangs some thirty pictures each time it is dressed.
    thread_local std::string display;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The empty picture is hung explicitly instead of skipping the bones, so a piece shown
        // earlier doesn't stay on them.
        if (picture == kEmptyPictureText) {
            display = kEmptyPicture;
        } else {
            display = picture;
            display += table[i].suffix;
        }
        // A bone the skeleton lacks is skipped: the figure simply does not show that part.
        for (int index : bones[i])
            if (engine::Bone* bone = armature->getBoneToDress(index)) bone->changeDisplay(display);
    }
}

// "-1" for an empty slot (definition id below 1), else the definition's picture number.
std::string pictureText(const MetaEquipement* item) {
    if (!item || !item->definition || item->definition->id < 1) return kEmptyPictureText;
    return std::to_string(item->definition->picture);
}

// Kept as a static string because PickRandomInVector returns a reference to it, which must outlive
// the call.
const std::string& noAnimation() {
    static const std::string name = ModelAnim::NO_ANIM;
    return name;
}

}  // namespace

bool (*UnitView::fastSpeedSource)() = nullptr;

// Reads as normal speed until a source is installed.
bool UnitView::isFastSpeed() {
    return fastSpeedSource && fastSpeedSource();
}

// A view whose init fails is deleted here and never reaches the caller. On success it is
// autoreleased, so a caller that wants to keep it must retain it or add it to a parent.
UnitView* UnitView::create(const std::string& name, engine::BatchNode* batchNode, int zOrder) {
    auto* view = new UnitView();
    if (!view->init(name, batchNode, zOrder)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

UnitView::~UnitView() {
    // Pooled armatures outlive the view: give them back so the pool does not grow with every screen
    // and no armature reports to this view any more.
    releaseNormal();
    releaseSpecial();
}

bool UnitView::init(const std::string& viewName, engine::BatchNode* batchNode, int zOrder) {
    if (!Button::init()) return false;
    animBusy = 0;
    hostBatchNode = batchNode;
    hostZOrder = zOrder;
    setAnchorPoint({0, 0});
    name = viewName;
    grownFace = true;
    unit = nullptr;
    armScaleX = armScaleY = DEFAULT_ARM_SCALE;
    armPosition = {0, 0};
    callbackTarget = nullptr;
    callbackFunc = nullptr;
    callbackData = nullptr;

    // The three markers share size and anchor and start hidden. Alpha 128 of 255 makes them about
    // half transparent, so what lies under them stays visible.
    auto square = [this](engine::Color4B color) {
        engine::LayerColor* layer = engine::LayerColor::create(color, SQUARE_SIZE, SQUARE_SIZE);
        layer->setAnchorPoint({0, 0});
        layer->setVisible(false);
        addChild(layer);
        return layer;
    };
    dispoSquare = square({0, 0, 255, 128});
    errorSquare = square({255, 0, 0, 128});
    inventoryHighLight = square({255, 198, 0, 128});
    debugSquare = engine::ImageView::create("debugChunck.png");
    if (!dispoSquare || !errorSquare || !inventoryHighLight || !debugSquare) return false;
    debugSquare->setAnchorPoint({0, 0});
    debugSquare->setVisible(false);
    addChild(debugSquare);
    setTouchEnabled(true);
    return true;
}

// ---- dressing

void UnitView::SetMetaUnit(KV_MetaUnit* shown) {
    unit = shown;
    if (showsNoUnit()) {
        UnitView_RemoveArmature();
        return;
    }
    // Must come before UpdateAsset, which takes the artillery skeleton from the id of the chosen
    // set.
    unit->ChooseAnimSet();
    UpdateAsset();
}

bool UnitView::showsNoUnit() const {
    return !unit || unit->id == KV_MetaUnit::ID_EMPTY || unit->id == KV_MetaUnit::ID_COVERED;
}

const ModelAnim* UnitView::animSet() const {
    return unit ? unit->animSet.get() : nullptr;
}

// With a host batch node the armature is borrowed and has to go back to the pool; without one it
// belongs to this view alone. The release methods make the same distinction through hostBatchNode.
engine::RefPtr<engine::Armature> UnitView::obtainArmature(const std::string& skeleton) {
    if (hostBatchNode) return KVUtils::Armature_GetFromCache(skeleton);
    return engine::Armature::create(skeleton);
}

// The event handler is cleared first because it holds a plain pointer to this view; an armature
// living on elsewhere must not call into it. The pool then nulls the reference if it knows the
// armature, and whatever is still set afterwards is detached here. Calling it with nothing to
// release does nothing.
void UnitView::releaseNormal() {
    if (!normalArmature) return;
    normalArmature->getAnimation()->setMovementEventCallFunc(nullptr);
    if (hostBatchNode) KVUtils::Armature_RemoveFromThisLayerNor(normalArmature);
    // An armature the pool does not know (made before the pool, or by this view) goes all the same.
    if (normalArmature) normalArmature->removeFromParent(true);
    normalArmature = nullptr;
}

void UnitView::releaseSpecial() {
    if (!specialArmature) return;
    specialArmature->getAnimation()->setMovementEventCallFunc(nullptr);
    if (hostBatchNode) KVUtils::Armature_RemoveFromThisLayerSpe(specialArmature);
    if (specialArmature) specialArmature->removeFromParent(true);
    specialArmature = nullptr;
}

// In a batch node the armature stands at armPosition itself and isn't a child of the view, which
// is why the setters below pass position and visibility on to it. As a child it is offset from the
// view's position: a view at (100, 200) gives (129.63, 211.852).
void UnitView::attach(engine::Armature* armature) {
    if (!armature) return;
    if (hostBatchNode) {
        armature->setPosition(armPosition);
        if (hostZOrder == NO_Z_ORDER)
            hostBatchNode->addChild(armature);
        else
            hostBatchNode->addChild(armature, hostZOrder);
        return;
    }
    const engine::Vec2 at = getPosition();
    armature->setPosition(at.x + ARMATURE_OFFSET_X, at.y + ARMATURE_OFFSET_Y);
    addChild(armature);
}

// Replaces the armature on each call rather than changing the one in place, so it can be called
// again after any change to the loadout. The steps are: release the old armature, obtain and scale
// a new one, dress it, attach it, then connect its events and colour it.
void UnitView::UpdateAsset() {
    if (showsNoUnit()) {
        UnitView_RemoveArmature();
        return;
    }
    const MetaPlayerEquipement& loadout = *unit->loadout;
    if (loadout.get_creatureEquip()->isArtillery()) {
        const ModelAnim* set = animSet();
        const std::string skeleton = artillerySkeleton(set ? set->id : -1);
        // Giving the old armature back before asking for the next lets the pool hand out the same
        // one again instead of growing.
        releaseSpecial();
        specialArmature = obtainArmature(skeleton);
        if (specialArmature) {
            specialArmature->setScaleY(armScaleY);
            specialArmature->setScaleX(armScaleX);
            attach(specialArmature.get());
        }
        // GetValidArm prefers the humanoid armature, so one left over from an earlier unit would
        // hide the artillery piece from every later call.
        releaseNormal();
    } else {
        releaseNormal();
        normalArmature = obtainArmature(KVUtils::ARMATURE_NORMAL_SKELETON);
        if (normalArmature) {
            normalArmature->setScaleY(armScaleY);
            normalArmature->setScaleX(armScaleX);
            normalArmature->setPosition(armPosition);
        }
        releaseSpecial();

        // The figure's size follows its displays: worked out once the whole loadout hangs.
        engine::RefPtr<engine::Armature> dressed = normalArmature;
        if (dressed) dressed->beginDressing();
        const MetaEquipement* weapon = loadout.get_weaponEquip();
        // A bow takes over the shield bone, so an equipped shield isn't shown with it. For a bow
        // with picture 214 the weapon bones get "9999w" and the shield bone "214s"; an empty slot
        // puts the empty picture on both.
        if (weapon->isBow()) {
            const std::string bow = pictureText(weapon);
            SetWeapon(bow == kEmptyPictureText ? kEmptyPictureText : kBowWeaponPicture);
            SetShield(bow);
        } else {
            SetWeapon(pictureText(weapon));
            SetShield(pictureText(loadout.get_shieldEquip()));
        }
        SetCreature(pictureText(loadout.get_creatureEquip()));
        SetArmor(pictureText(loadout.get_armorEquip()));
        // The special slot reaches the bones only as a boar or a horse; any other piece leaves the
        // mount bones as the armature came.
        const MetaEquipement* special = loadout.get_specialEquip();
        if (special->isBoar())
            SetBoar(pictureText(special));
        else if (special->isHorse())
            SetHorse(pictureText(special));
        if (dressed) dressed->endDressing();
        attach(normalArmature.get());
    }
    // The handler was cleared when the old armature was released, so each new one has to be
    // connected again, or animBusy would stay 1 after its first animation.
    listenTo(GetValidArm());
    applyTeamColour();
}

engine::Color3B UnitView::TeamColour(int team) {
    // The player's side (team 1) in blue, the opponent in orange.
    if (team == 1) return {58, 128, 255};
    if (team == 2) return {255, 146, 28};
    return {255, 255, 255};
}

void UnitView::SetTeamColour(int team) {
    // Nothing is lost by returning early: UpdateAsset colours every new armature itself.
    if (team == teamColour) return;
    teamColour = team;
    applyTeamColour();
}

bool UnitView::WearsCape(int genre) {
    switch (genre) {
        case ModelEquipement::GENRE_CREATURE_HUMAN:
        case ModelEquipement::GENRE_CREATURE_ORC:
        case ModelEquipement::GENRE_CREATURE_UNDEAD:
        case ModelEquipement::GENRE_CREATURE_FAMINE:
        case ModelEquipement::GENRE_CREATURE_WAR:
        case ModelEquipement::GENRE_CREATURE_CONQUEST:
        case ModelEquipement::GENRE_CREATURE_DEATH:
        case ModelEquipement::GENRE_CREATURE_IMMORTAL:
        case ModelEquipement::GENRE_ARTILLERY_1CASE:
            return true;
        default:
            return false;
    }
}

// Sets both visibility and colour every time instead of only when a side is set, because a pooled
// armature may still carry another side's marks.
void UnitView::applyTeamColour() {
    engine::Armature* armature = GetValidArm();
    if (!armature) return;
    const engine::Color3B colour = TeamColour(teamColour);
    // The result follows the order of teamPictures: entry 0 holds the banner and mark bones, entry
    // 1 the single back bone. Changing that table means changing the indices here.
    const TableBones& bones = bonesOf(*armature, teamPictures());
    for (int index : bones[0])
        if (engine::Bone* bone = armature->getBoneToDress(index)) {
            bone->setVisible(teamColour != TEAM_NONE);
            bone->setColor(colour);
        }
    if (engine::Bone* back = armature->getBoneToDress(bones[1][0])) {
        const MetaEquipement* creature = unit && unit->loadout ? unit->loadout->get_creatureEquip() : nullptr;
        const bool cape = creature && creature->definition && WearsCape(creature->definition->genre);
        // White leaves the picture in its own colours. For team 1 a human's cape turns blue, while
        // the back of a creature without a cape stays white.
        back->setColor(cape && teamColour != TEAM_NONE ? colour : engine::Color3B{255, 255, 255});
    }
}

// The handler captures this without holding a reference, so the view must clear it before letting
// the armature go; releaseNormal and releaseSpecial do so.
void UnitView::listenTo(engine::Armature* armature) {
    if (!armature) return;
    armature->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* a, engine::MovementEventType type, const std::string& movement) {
            __armatureCallBack(a, type, movement);
        },
        false);  // the view waits for the ends of its animations only
}

void UnitView::SetCreature(const std::string& picture) {
    hangOnBones(normalArmature.get(), picture, creaturePictures());
    if (picture == kEmptyPictureText) hangOnBones(normalArmature.get(), picture, shadowPictures());
    // Must follow the hanging of the creature pictures, which puts "1008head.png" on the head
    // bone; this replaces only that display with the larva's head.
    if (picture == kLarvaPicture && !grownFace && normalArmature)
        if (engine::Bone* head =
                normalArmature->getBoneToDress(bonesOf(*normalArmature, headPictures())[0][0]))
            head->changeDisplay(kLarvaHead);
}

void UnitView::SetArmor(const std::string& picture) {
    hangOnBones(normalArmature.get(), picture, armorPictures());
}

void UnitView::SetWeapon(const std::string& picture) {
    hangOnBones(normalArmature.get(), picture, weaponPictures());
}

void UnitView::SetShield(const std::string& picture) {
    hangOnBones(normalArmature.get(), picture, shieldPictures());
}

void UnitView::SetHorse(const std::string& picture) {
    hangOnBones(normalArmature.get(), picture, horsePictures());
}

void UnitView::SetBoar(const std::string& picture) {
    hangOnBones(normalArmature.get(), picture, boarPictures());
}

void UnitView::SetLarvaHumanFace() {
    grownFace = true;
    // UpdateAsset drops the running armature along with its handler, so no end event would arrive
    // to clear the flag.
    animBusy = 0;
    UpdateAsset();
}

void UnitView::UnitView_RemoveArmature() {
    releaseNormal();
    releaseSpecial();
}

// ---- geometry and markers

void UnitView::SetArmScale(float scale) {
    // Stored even when there is no armature yet; UpdateAsset applies the stored scales to the next
    // one.
    armScaleX = armScaleY = scale;
    if (engine::Armature* a = GetValidArm()) a->setScale(scale);
}

void UnitView::SetArmScaleX(float scale) {
    armScaleX = scale;
    if (engine::Armature* a = GetValidArm()) a->setScaleX(scale);
}

void UnitView::SetArmScaleY(float scale) {
    armScaleY = scale;
    if (engine::Armature* a = GetValidArm()) a->setScaleY(scale);
}

void UnitView::SetOpacity(uint8_t opacity) {
    if (engine::Armature* a = GetValidArm()) a->setOpacity(opacity);
}

// Kept in armPosition as well as in the node, since a pooled armature is placed from armPosition.
// SetPositionX and SetPositionY take the other coordinate from there.
void UnitView::SetPosition(engine::Vec2 point) {
    armPosition = point;
    setPosition(point);
    if (engine::Armature* a = GetValidArm()) a->setPosition(point);
}

void UnitView::SetPositionX(float x) {
    SetPosition({x, armPosition.y});
}

void UnitView::SetPositionY(float y) {
    SetPosition({armPosition.x, y});
}

// An armature in the host batch node isn't a child of this view, so hiding the view alone would
// leave the figure on screen.
void UnitView::SetVisible(bool visible) {
    setVisible(visible);
    if (engine::Armature* a = GetValidArm()) a->setVisible(visible);
}

void UnitView::ShowDispoSquare() {
    dispoSquare->setVisible(true);
}
void UnitView::HideDispoSquare() {
    dispoSquare->setVisible(false);
}
void UnitView::ShowErrorSquare() {
    errorSquare->setVisible(true);
}
void UnitView::HideErrorSquare() {
    errorSquare->setVisible(false);
}
void UnitView::ShowInventoryHighLight() {
    inventoryHighLight->setVisible(true);
}
void UnitView::HideInventoryHighLight() {
    inventoryHighLight->setVisible(false);
}
void UnitView::ShowDebugSquare() {
    debugSquare->setVisible(true);
}

// ---- animations

void UnitView::SetAnim(const std::string& animName, int tweenFrames, bool useDataLoop) {
    // The cast drops the fraction: 60 frames become 30, and 15 become 7.
    if (isFastSpeed()) tweenFrames = static_cast<int>(tweenFrames * 0.5);
    engine::Armature* armature = GetValidArm();
    // No end event will follow from here, so the stored call-back is left to the scheduler;
    // without it a caller waiting for the end would wait forever. animBusy isn't touched.
    if (showsNoUnit() || animName == noAnimation() || !armature) {
        deferStoredCallback();
        return;
    }
    animBusy = 1;
    armature->getAnimation()->play(animName, tweenFrames,
                                   useDataLoop ? engine::ArmatureAnimation::kLoopFromData : 1);
}

// Returns a reference into the caller's list, valid only while that list lives and stays
// unchanged.
const std::string& UnitView::PickRandomInVector(const std::vector<std::string>& names) {
    if (names.empty()) return noAnimation();
    // lrand48 yields 0 to 2^31 - 1, so the scaled value lies from 0 to just below the size, and
    // its ceiling less one is the index. With four names, 2^30 scales to 2.0 and picks index 1;
    // the largest draw scales to just under 4 and picks index 3. A draw of 0 gives a ceiling of 0,
    // which is mapped to the first name.
    const double r = static_cast<double>(lrand48());
    const auto k =
        static_cast<std::size_t>(std::ceil(r * std::ldexp(1.0, -31) * static_cast<double>(names.size())));
    return names[k == 0 ? 0 : k - 1];
}

// The end of a loop counts like the end of the animation, so a looping animation also releases
// whoever waits on it after its first pass.
void UnitView::__armatureCallBack(engine::Armature*, engine::MovementEventType type, const std::string&) {
    if (type != engine::MovementEventType::Complete && type != engine::MovementEventType::LoopComplete)
        return;
    // The call-back may remove and release this view.
    engine::RefPtr<UnitView> keep(this);
    // Cleared before the call-back runs: if that starts the next animation, SetAnim sets the flag
    // to 1 and it must stay so.
    animBusy = 0;
    fireStoredCallback();
}

// Replaces a call-back still waiting, which then never runs. The new generation also makes a
// deferred run scheduled for the old one do nothing.
void UnitView::storeCallback(engine::Ref* receiver, SEL_CallFuncND func, void* data) {
    callbackTarget = receiver;
    callbackFunc = func;
    callbackData = data;
    ++callbackGeneration_;
}

void UnitView::fireStoredCallback() {
    if (!callbackFunc || !callbackTarget) {
        callbackTarget = nullptr;
        callbackFunc = nullptr;
        callbackData = nullptr;
        return;
    }
    // Cleared before the call, so a call-back that plays the next animation keeps its own.
    engine::RefPtr<engine::Ref> target = std::move(callbackTarget);
    // The receiver has been moved into a local reference, so it lives through the call even if the
    // call-back drops its last other reference.
    const SEL_CallFuncND func = callbackFunc;
    void* data = callbackData;
    callbackTarget = nullptr;
    callbackFunc = nullptr;
    callbackData = nullptr;
    // A deferred run may still be scheduled for this call-back; the changed number stops it from
    // firing another one stored later.
    ++callbackGeneration_;
    ((*target).*func)(this, data);
}

// Runs the call-back from the scheduler rather than at once, so the caller of a role method such
// as SetAttack finishes its own work before being called back.
void UnitView::deferStoredCallback() {
    if (!callbackFunc) return;
    // An armature still playing will end in an event that runs the call-back.
    if (engine::Armature* a = GetValidArm(); a && a->getAnimation()->isPlaying()) return;
    // The number is remembered at scheduling time. If a call-back is stored or fired before the
    // scheduler gets here, the numbers differ and the deferred run does nothing. The captured
    // reference keeps the view alive until then.
    const unsigned generation = callbackGeneration_;
    engine::RefPtr<UnitView> keep(this);
    engine::Director::instance().getScheduler().scheduleOnce(
        [keep, generation](float) {
            if (keep->callbackGeneration_ == generation) keep->fireStoredCallback();
        },
        this, 0, kDeferredCallbackKey);
}

// Returns without calling SetAnim when there is no unit or set, so a waiting call-back isn't
// deferred, unlike in SetMove, which passes the "no animation" name on.
void UnitView::SetIdle() {
    if (showsNoUnit() || !animSet()) return;
    SetAnim(animSet()->animIdle, DEFAULT_TWEEN, true);
}

void UnitView::SetIdleWalk() {
    if (showsNoUnit() || !animSet()) return;
    SetAnim(animSet()->animWalkIdle, DEFAULT_TWEEN, false);
}

// Compares the speeds by value, not by pointer, and reads as not slow if either is null.
bool UnitView::isSlow() const {
    return unit && unit->speed && MetaSquadSpeedEnum::SPEED_SLOW &&
           unit->speed->value == MetaSquadSpeedEnum::SPEED_SLOW->value;
}

void UnitView::SetMove() {
    const ModelAnim* set = animSet();
    SetAnim(set ? (isSlow() ? set->animWalkIdle : set->animRunIdle) : noAnimation(), DEFAULT_TWEEN, true);
}

void UnitView::SetChargeUpIdle() {
    const ModelAnim* set = animSet();
    SetAnim(set ? set->animChargeUpIdle : noAnimation(), DEFAULT_TWEEN, true);
}

void UnitView::SetChargeUpWalk() {
    const ModelAnim* set = animSet();
    SetAnim(set ? set->animChargeUpWalk : noAnimation(), DEFAULT_TWEEN, true);
}

// The call-back is stored before SetAnim because SetAnim may defer it straight away; stored
// afterwards, it would be missed whenever no animation can start. The other methods with a
// receiver keep the same order.
void UnitView::SetReloadIdle(int tween, engine::Ref* receiver, SEL_CallFuncND func, void* data) {
    storeCallback(receiver, func, data);
    const ModelAnim* set = animSet();
    SetAnim(set ? set->animReloadIdle : noAnimation(), tween, true);
}

void UnitView::SetReloadWalk(int tween, engine::Ref* receiver, SEL_CallFuncND func, void* data) {
    storeCallback(receiver, func, data);
    const ModelAnim* set = animSet();
    SetAnim(set ? set->animReloadWalk : noAnimation(), tween, true);
}

void UnitView::SetDashAttack(int tween, engine::Ref* receiver, SEL_CallFuncND func, void* data) {
    storeCallback(receiver, func, data);
    const ModelAnim* set = animSet();
    SetAnim(set ? (isSlow() ? set->animAttackWalk : set->animAttackDash) : noAnimation(), tween, true);
}

// Draws a name anew on every call, so repeated attacks may differ. An empty list gives the "no
// animation" name, and the call-back then comes through the deferred path.
void UnitView::SetAttack(int tween, engine::Ref* receiver, SEL_CallFuncND func, void* data) {
    storeCallback(receiver, func, data);
    const ModelAnim* set = animSet();
    SetAnim(set ? PickRandomInVector(set->attackNames) : noAnimation(), tween, true);
}

void UnitView::SetDie(int tween, engine::Ref* receiver, SEL_CallFuncND func, void* data) {
    storeCallback(receiver, func, data);
    const ModelAnim* set = animSet();
    SetAnim(set ? set->animDie : noAnimation(), tween, true);
}

// Plays a fixed name, so no animation set is needed, but SetAnim still refuses when the view shows
// no unit.
void UnitView::SetSkeletonRaise() {
    SetAnim(kRaiseAnimation, DEFAULT_TWEEN, true);
}

void UnitView::SetSkeletonWarriorRaise() {
    SetAnim(kRaiseAnimation, DEFAULT_TWEEN, true);
}

void UnitView::SetLarva() {
    SetAnim(kLarvaAnimation, DEFAULT_TWEEN, true);
}

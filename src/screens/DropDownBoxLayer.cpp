/*
 * Shows a list of picture buttons that unfolds from a point, reports touches to a handler and
 * removes itself after a choice. openFilter builds on create: it wraps the caller's choose in a
 * handler that turns an entry index into a filter value, then fills the pictures, sets the
 * position and adds the list to its owner. The closing flag is shared by opening, touches and
 * close, so once the list starts to fold no second choice gets through.
 */
#include "screens/DropDownBoxLayer.h"

#include <algorithm>

#include "app/KV_SfxFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/ImageView.h"
#include "engine/LayoutReader.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "screens/EquipmentFilter.h"
#include "screens/ScreenLayout.h"

DropDownBoxLayer* DropDownBoxLayer::openFilter(engine::Node* owner, engine::Widget* button, bool types,
                                               std::function<void(int value)> choose) {
    if (!owner || !button) return nullptr;
    const auto& pictures = types ? EquipmentFilter::TYPE_IMAGES : EquipmentFilter::RARITY_IMAGES;
    const auto& values = types ? EquipmentFilter::TYPE_VALUES : EquipmentFilter::RARITY_VALUES;
    // The handler outlives this call, yet it may hold pictures and values by reference because
    // both are static tables. The button is held as a plain pointer and must still exist when an
    // entry is touched.
    DropDownBoxLayer* box = create(owner, [button, types, &pictures, &values, choose = std::move(choose)](
                                              engine::Widget* w, engine::TouchEventType t) {
        if (t != engine::TouchEventType::Ended || !w) return;
        // The tag indexes both tables, so it is clamped to 0..5 before use. In the type list,
        // entry 3 puts selectbtn_4.png on the button and passes TYPE_SHIELD to choose.
        const int entry = std::clamp(w->getTag(), 0, EquipmentFilter::ENTRY_COUNT - 1);
        if (auto* name = dynamic_cast<engine::ImageView*>(
                button->findWidget(types ? "Image_TypeName" : "Image_QualityName")))
            name->loadTexture(pictures[entry]);
        choose(values[entry]);
    });
    if (!box) return nullptr;
    std::array<std::string, ENTRY_COUNT> images;
    for (int i = 0; i < ENTRY_COUNT; ++i) images[i] = pictures[i];
    box->SetupList(images);
    // The point is the middle of the button's bottom edge, turned into world space because the
    // button and the frame sit in different parents.
    box->ExternalSetData(button->convertToWorldSpace({button->getContentSize().width / 2, 0}),
                         types ? KIND_TYPES : KIND_RARITIES);
    owner->addChild(box, Z_ORDER);
    return box;
}

DropDownBoxLayer* DropDownBoxLayer::create(engine::Node* owner, Handler handler) {
    auto* layer = new DropDownBoxLayer();
    if (layer->initWith(owner, std::move(handler))) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool DropDownBoxLayer::initWith(engine::Node* ownerNode, Handler h) {
    if (!UILayer::init()) return false;
    owner = ownerNode;
    handler = std::move(h);
    engine::Widget* root = ScreenLayout::load("Frame_SelectUI_1.ExportJson");
    if (!root) return true;  // a broken layout shows nothing and chooses nothing
    addWidget(root);
    if (engine::Widget* background = root->findWidget("Panel_Select")) {
        background->setTouchEnabled(true);
        background->addTouchEventListener(
            [this](engine::Widget* w, engine::TouchEventType t) { onBackground(w, t); });
    }
    frame = root->findWidget("Image_Frame_Select");
    if (frame) {
        frameSize = frame->getContentSize();
        // With the anchor at the middle of the top edge, that edge stays fixed while the height is
        // scaled, so the list unfolds downwards and folds back up.
        frame->setAnchorPoint({0.5f, 1});
    }
    // An entry the layout lacks stays null in entries, and the later loops skip it. The tag set
    // here is the index that handlers read back.
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        engine::Widget* item = root->findWidget("Panel_SelectItem_" + std::to_string(i));
        if (!item) continue;
        entries[i] = item;
        if (engine::Widget* button = item->findWidget("Button_SelectItem")) {
            button->setTag(i);
            button->addTouchEventListener(
                [this](engine::Widget* w, engine::TouchEventType t) { onEntry(w, t); });
        }
        if (engine::Widget* light = item->findWidget("Image_SelectItem")) light->setVisible(false);
    }
    return true;
}

void DropDownBoxLayer::ExternalSetData(engine::Vec2 at, int listKind) {
    point = at;
    kind = listKind;
    // FRAME_GAP lifts the top edge above the given point: a point at y 200 in the parent's space
    // puts it at 210.
    if (frame && frame->getParent())
        frame->setPosition(frame->getParent()->convertToNodeSpace(at) + engine::Vec2(0, FRAME_GAP));
}

void DropDownBoxLayer::SetupList(const std::array<std::string, ENTRY_COUNT>& images) {
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        if (!entries[i]) continue;
        if (auto* button = dynamic_cast<engine::Button*>(entries[i]->findWidget("Button_SelectItem")))
            button->loadTextures(images[i], images[i], images[i]);
    }
}

engine::Widget* DropDownBoxLayer::getEntryButton(int i) const {
    if (i < 0 || i >= ENTRY_COUNT || !entries[i]) return nullptr;
    return entries[i]->findWidget("Button_SelectItem");
}

void DropDownBoxLayer::onEnter() {
    UILayer::onEnter();
    if (!frame || closing) return;
    frame->setScaleY(0);
    frame->runAction(engine::ScaleTo::create(OPEN_SECONDS, 1, 1));
}

void DropDownBoxLayer::close() {
    if (closing) return;
    closing = true;
    // Off stage the folding action would not advance, so the removal at its end would not come;
    // the list is removed directly.
    if (!frame || !isRunning()) {
        removeFromParent(true);
        return;
    }
    // The opening may still be running, and two scale actions on one frame would work against each
    // other.
    frame->stopAllActions();
    frame->runAction(
        engine::Sequence::create({engine::ScaleTo::create(OPEN_SECONDS, 1, 0),
                                  engine::CallFunc::create([this] { removeFromParent(true); })}));
}

void DropDownBoxLayer::onBackground(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || closing) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    close();
}

void DropDownBoxLayer::onEntry(engine::Widget* sender, engine::TouchEventType type) {
    if (closing) return;
    // The handler hears the other touch phases as well, and on the end of a touch it runs before
    // the list starts to close. The chosen entry is then lit while the frame folds.
    if (handler) handler(sender, type);
    if (type != engine::TouchEventType::Ended) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    for (int i = 0; i < ENTRY_COUNT; ++i)
        if (entries[i])
            if (engine::Widget* light = entries[i]->findWidget("Image_SelectItem"))
                light->setVisible(sender && sender->getTag() == i);
    close();
}

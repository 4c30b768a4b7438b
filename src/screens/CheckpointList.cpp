/*
 * Shows the stages of the current chapter as a vertical list of items with picture, name,
 * first-win reward and fight button, and keeps the scrolling on whole pages. initData builds the
 * items and must run before ExternalSetData, which attaches the touch listeners to the items
 * already present and scrolls to the current stage using their count. Both the opening scroll and
 * the snap after a touch go through moveContentTo. The content's y runs from minus the scroll
 * range, with the top showing, up to 0, with the bottom showing.
 */
#include "screens/CheckpointList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/DataPool.h"
#include "app/KV_TextFactory.h"
#include "definitions/DefinitionText.h"
#include "definitions/ModelCampaignEnum.h"
#include "definitions/ModelEquipement.h"
#include "engine/Director.h"
#include "engine/EaseBackOut.h"
#include "engine/ImageView.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "screens/CampaignRules.h"
#include "screens/CheckpointScene.h"
#include "screens/KVUtilsPicture.h"
#include "screens/ScreenLayout.h"
#include "screens/UIBtnSet.h"

CheckpointList* CheckpointList::create(CheckpointScene* scene) {
    auto* list = new CheckpointList();
    if (!list->initWith(scene)) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool CheckpointList::initWith(CheckpointScene* owner) {
    if (!CUiListByHideUnvisible::init()) return false;
    scene = owner;
    setDirection(Direction::Vertical);
    setGravity(Gravity::Center);
    setContentSize(engine::Size(engine::Director::instance().getWinSize().width, LIST_HEIGHT));
    // Content moved by the automatic scrolls shows its items as they come into view.
    schedule([this](float) { checkItemVisible(); }, 0, "CheckpointList::visible");
    return true;
}

// Gives the scroll percentage that puts stage s, counted from 1, in the middle of a three-item
// page. The second division repeats the first one's numerator to round to nearest: for stage 5 of
// 10, 300 / 7 is 42 with remainder 6, which is at least 3, so the result is 43. Stage 1 of 10
// gives -14, which the caller takes as no scroll, and stage 10 gives 114, which it clamps to 100.
int CheckpointList::ScrollPercent(int s, int n) {
    // Three stages or fewer fit on one page: nothing to scroll to.
    if (n <= ITEMS_PER_PAGE) return -1;
    int p = (s - 2) * 100 / (n - 3);
    if ((((s + 1) * 100 - 300) % (n - 3)) >= (n - 3) / 2) p += 1;
    return p;
}

engine::Widget* CheckpointList::buildItem(int i) {
    ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
    KV_GameProgress* game = DataPool::instance().gameProgress.get();
    if (!campaign || !game) return nullptr;
    const MetaCampaignProgress& progress = *game->GetCampaignProgress();
    const bool isMain = progress.mainLineSelected;
    const int chapterNumber = CampaignRules::CurrentChapter(progress);
    // The layout text is read once and kept, and each item is then built from that copy.
    if (itemLayout.empty()) itemLayout = ScreenLayout::read(ITEM_LAYOUT);
    engine::Widget* root = ScreenLayout::fromText(ITEM_LAYOUT, itemLayout);
    if (!root) return nullptr;
    engine::Widget* item =
        root->getName() == "Panel_Checkpoint" ? root : root->findWidget("Panel_Checkpoint");
    if (!item) return nullptr;
    // The retain has to come before the detaching, as the root may hold the only reference. The
    // autorelease balances it, leaving the item to whoever takes it next.
    if (item != root) {
        // The item outlives the layout's root it came in.
        item->retain();
        item->removeFromParent(false);
        item->autorelease();
    }
    // The index i counts from 0 for the open test and for the fight button's tag, while GetSection
    // below takes the stage number, i + 1.
    const bool open = CampaignRules::IsStageOpen(*campaign, progress, isMain, chapterNumber, i);
    engine::Widget* fight = item->findWidget("Button_Fight");
    if (fight) fight->setTag(i);
    engine::Widget* light = item->findWidget("Image_FightLight");
    if (open) {
        if (light)
            light->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::ScaleTo::create(1, 0.7f), engine::ScaleTo::create(1, 1)})));
    } else {
        UIBtnSetEnable(fight, false);
        if (light) light->setVisible(false);
    }
    ScreenLayout::setTextOf(item, "Label_Reward", "ID_CAMPAIGN_FIRST_REWARD");
    ModelCampaignSection* stage = campaign->GetSection(chapterNumber, i + 1, isMain);
    if (!stage) return item;
    if (engine::Widget* picture = item->findWidget("Image_Pic"); picture && scene) {
        engine::Sprite* cut = KVUtils::GetMapClippingPanel(scene->getMapPanel(), picture,
                                                           stage->listPicturePoint * DEFINITION_SCALE,
                                                           stage->pictureScale, !open);
        // Our widgets count their children from their lower-left corner: the cut-out goes in the middle.
        const engine::Size size = picture->getContentSize();
        if (cut) cut->setPosition(size.width / 2, size.height / 2);
    }
    if (auto* name = dynamic_cast<engine::Text*>(item->findWidget("Label_CheckpointName")))
        name->setString(std::to_string(i + 1) + ". " + KV_TextFactory::GetMsg(stage->nameTextId));
    engine::Widget* goldFrame = item->findWidget("Image_GoldFrame");
    engine::Widget* get = item->findWidget("Panel_Get");
    // A stage shows either gold or items. Any gold amount returns here, before the item frames are
    // looked at, so reward items of such a stage are not shown.
    if (stage->firstWinGold != 0) {
        if (auto* gold = dynamic_cast<engine::TextAtlas*>(item->findWidget("AtlasLabel_GoldValue")))
            gold->setString(std::to_string(stage->firstWinGold));
        if (get) get->setVisible(false);
        return item;
    }
    if (goldFrame) goldFrame->setVisible(false);
    const int n = stage->GetRewardItemCount();
    for (int k = 1; k <= ModelCampaignSection::REWARD_COUNT; ++k) {
        engine::Widget* frame = item->findWidget("Image_GoodFrame_" + std::to_string(k));
        if (!frame) continue;
        // With 2 rewards, frames 1 and 2 get pictures and the rest are hidden. The test comes
        // before the array access, so only rewards that exist are read.
        if (k > n) {
            frame->setVisible(false);
            continue;
        }
        const MetaEquipement* reward = stage->rewardItems[k - 1].get();
        if (auto* good =
                dynamic_cast<engine::ImageView*>(frame->findWidget("Image_Good_" + std::to_string(k))))
            good->loadTexture(std::to_string(reward->definition->id) + ".png");
    }
    if (n == 0 && get) get->setVisible(false);
    return item;
}

// The handler is stored before the early returns, so it is set even when no item can be built.
// Items are added to those already there, so this is meant for a fresh list. The first item that
// fails ends the filling, which keeps an item's place in the list equal to its stage index.
void CheckpointList::initData(engine::Ref* target, FightHandler handler) {
    fightTarget = target;
    fightHandler = std::move(handler);
    ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
    KV_GameProgress* game = DataPool::instance().gameProgress.get();
    if (!campaign || !game) return;
    const MetaCampaignProgress& progress = *game->GetCampaignProgress();
    ModelCampaignChapter* chapter =
        campaign->GetChapter(CampaignRules::CurrentChapter(progress), progress.mainLineSelected);
    if (!chapter) return;
    for (int i = 0; i < chapter->sectionCount; ++i) {
        engine::Widget* item = buildItem(i);
        if (!item) return;
        pushBackCustomItem(item);
        ++itemCount;
    }
}

// The offset is kept as the position from which judgeScrollEnable counts its pages. The listeners
// look up fightHandler at the moment of the touch, so an empty handler simply ignores it.
void CheckpointList::ExternalSetData(float offset) {
    initialOffset = offset;
    for (engine::Widget* item : getItems())
        if (engine::Widget* fight = item->findWidget("Button_Fight"))
            fight->addTouchEventListener([this](engine::Widget* w, engine::TouchEventType t) {
                if (fightHandler) fightHandler(w, t);
            });
    KV_GameProgress* game = DataPool::instance().gameProgress.get();
    if (!game) return;
    const int p = ScrollPercent(CampaignRules::CurrentStage(*game->GetCampaignProgress()), itemCount);
    if (p < 0) return;
    // With content 1000 high in a list of 400 the range is 600, and 43 % moves the content to -600
    // + 258 = -342.
    const float range = getInnerContainerSize().height - getContentSize().height;
    // 0 % shows the top of the content, 100 % its bottom.
    moveContentTo(-range + range * static_cast<float>(std::clamp(p, 0, 100)) / 100.0f, SCROLL_SECONDS);
}

void CheckpointList::moveContentTo(float y, float seconds) {
    engine::Layout* inner = getInnerContainer();
    if (!inner) return;
    // A move still running would pull the content towards its old target, so it is stopped before
    // the new one starts.
    inner->stopAllActions();
    inner->runAction(
        engine::EaseBackOut::create(engine::MoveTo::create(seconds, engine::Vec2(inner->getPositionX(), y))));
}

// Snaps the content to the nearest whole page above initialOffset. With a page of 400, an offset
// of -600 and the content at -150, the distance is 450: one page and 50 over, so it settles at
// -200. A remainder of more than half a page adds another page, and the clamp then holds the
// target at 0.
void CheckpointList::judgeScrollEnable() {
    engine::Layout* inner = getInnerContainer();
    if (!inner) return;
    const int h = static_cast<int>(getContentSize().height);
    // The height is used as a divisor below, so a list without height is left where it is.
    if (h <= 0) return;
    const int d = static_cast<int>(std::fabs(inner->getPositionY() - initialOffset));
    int pages = d / h;
    if (d % h > h / 2) pages += 1;
    const float range = getInnerContainerSize().height - getContentSize().height;
    moveContentTo(std::clamp(initialOffset + static_cast<float>(pages * h), -range, 0.0f), SNAP_SECONDS);
}

// The base class finishes its own handling first; the snap comes last, so moveContentTo stops any
// action that was left running on the content. It runs wherever the finger was lifted, inside or
// not.
void CheckpointList::onTouchEndedAt(engine::Vec2 worldPoint, bool inside) {
    CUiListByHideUnvisible::onTouchEndedAt(worldPoint, inside);
    judgeScrollEnable();
}

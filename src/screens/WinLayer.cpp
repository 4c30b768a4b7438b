/*
 * Shows a won battle and books its rewards. In the campaign, init hides the gold and item panels,
 * onStageAnswer reads from the server's answer whether the stage was won before and records
 * progress, and SetViewNormalMode then pays out and fills the panels. That order matters, because
 * the payout depends on isRepeatWin. The victory text is cut into plotLines once, and the arrow
 * buttons only change plotPage and have showPlotPage rewrite the same four labels.
 */
#include "screens/WinLayer.h"

#include <algorithm>

#include "app/DataPool.h"
#include "app/KV_TextFactory.h"
#include "definitions/DefinitionText.h"
#include "definitions/ModelCampaignSection.h"
#include "definitions/ModelEquipement.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "model/KVUtilsEquip.h"
#include "screens/CampaignRules.h"
#include "screens/ScreenLayout.h"

namespace {

const BattleResultLayer::Kind kWin{
    "WinnerUI_1.ExportJson", "WinnerUI_2.ExportJson", "Panel_Winner", "SFX_WIN", "ID_MSG_PVPWIN", 1};

// The named widget may be a Text or a TextAtlas, so both casts are tried. A missing widget fails
// both and nothing happens.
void setText(engine::Widget* root, const std::string& name, const std::string& text) {
    if (!root) return;
    engine::Widget* w = root->findWidget(name);
    if (auto* t = dynamic_cast<engine::Text*>(w)) t->setString(text);
    if (auto* a = dynamic_cast<engine::TextAtlas*>(w)) a->setString(text);
}

void show(engine::Widget* root, const std::string& name, bool on) {
    if (engine::Widget* w = root ? root->findWidget(name) : nullptr) w->setVisible(on);
}

}  // namespace

WinLayer* WinLayer::create() {
    return createWith(new WinLayer());
}

bool WinLayer::init() {
    if (!initWith(kWin)) return false;
    ScreenLayout::setTextOf(root, "Label_Title", "ID_RESULT_VICTORY");
    ScreenLayout::setTextOf(root, "Label_GoldTitle", "ID_RESULT_GOLD");
    ScreenLayout::setTextOf(root, "Label_GetTitle", "ID_RESULT_ITEMS");
    if (campaign) {
        // The rewards stay hidden until SetViewNormalMode knows which of them this win earns.
        show(root, "Image_GoldFrame", false);
        show(root, "Panel_Get", false);
    } else {
        ScreenLayout::setTextOf(root, "Label_Plot", kWin.pvpText);
    }
    return true;
}

void WinLayer::onStageAnswer(const engine::PlistValue& answer) {
    // A non-zero number or the text "true" marks a first win; "0" marks a repeat.
    isRepeatWin = _ToInt(answer.textOf("is_first")) == 0 && answer.textOf("is_first") != "true";
    KV_GameProgress* game = DataPool::instance().gameProgress.get();
    // A stage the campaign does not have is recorded nowhere.
    if (isRepeatWin || !game || !FoughtSection()) return;
    MetaCampaignProgress& p = *game->GetCampaignProgress();
    const int chapter = CampaignRules::CurrentChapter(p);
    const int stage = CampaignRules::CurrentStage(p);
    // Chapters count from 1 and the arrays from 0, so main line chapter 3 is stored in
    // mainCleared[2]. The capacity checks keep the index inside the array of the selected line.
    if (p.mainLineSelected && chapter >= 1 && chapter <= MetaCampaignProgress::MAIN_CHAPTER_CAPACITY)
        p.mainCleared[chapter - 1] = stage;
    if (!p.mainLineSelected && chapter >= 1 && chapter <= MetaCampaignProgress::BRANCH_CHAPTER_CAPACITY)
        p.branchCleared[chapter - 1] = stage;
}

std::vector<std::string> WinLayer::PlotLines(const std::string& text, float width) {
    std::vector<std::string> pieces;
    split(text, "\n", pieces);
    // An empty text gives no lines at all rather than one blank line, so the line count is 0 and
    // the page controls stay hidden.
    if (text.empty()) return {};
    std::vector<std::string> lines;
    for (const std::string& piece : pieces) {
        if (width <= 0 || engine::Label::estimateWidth(piece, PLOT_FONT_SIZE) <= width) {
            lines.push_back(piece);
            continue;
        }
        // This label is never added to the screen; it serves only to break the piece into lines at
        // the given width.
        engine::Label* wrapped =
            engine::Label::create(piece, "微软雅黑", PLOT_FONT_SIZE, engine::Size(width, 0));
        for (const std::string& l : wrapped->getLines()) lines.push_back(l);
    }
    return lines;
}

// Each run adds the gold or items to the player's holdings as well as showing them, so it must run
// once per win.
void WinLayer::SetViewNormalMode() {
    DataPool& pool = DataPool::instance();
    ModelCampaignSection* s = FoughtSection();
    show(root, "Image_GoldFrame", true);
    show(root, "Panel_Get", true);
    if (!s) {
        // A stage the campaign does not have earns nothing.
        show(root, "Image_GoldFrame", false);
        show(root, "Panel_Get", false);
        return;
    }
    const int gold = isRepeatWin ? s->repeatGold : s->firstWinGold;
    // A repeat win always takes the gold branch, even for 0 gold. A first win takes it only when
    // the stage has first-win gold; otherwise it earns the items.
    if (isRepeatWin || s->firstWinGold != 0) {
        setText(root, "AtlasLabel_GoldValue", std::to_string(gold));
        pool.golds += gold;
        pool.topBarDirty = true;
        show(root, "Panel_Get", false);
    } else {
        show(root, "Image_GoldFrame", false);
        const int n = s->GetRewardItemCount();
        if (n == 0) show(root, "Panel_Get", false);
        for (int k = 1; k <= ModelCampaignSection::REWARD_COUNT; ++k)
            show(root, "AtlasLabel_GoodNum_" + std::to_string(k), false);
        // With n = 2, frames 1 and 2 are filled and those from 3 up are hidden. The first n
        // entries of rewardItems must be set, as they are read without a check.
        for (int k = 1; k <= ModelCampaignSection::REWARD_COUNT; ++k) {
            const std::string key = std::to_string(k);
            if (k > n) {
                show(root, "Image_GoodFrame_" + key, false);
                continue;
            }
            const MetaEquipement* item = s->rewardItems[k - 1].get();
            const int id = item->definition->id;
            if (auto* picture =
                    dynamic_cast<engine::ImageView*>(root ? root->findWidget("Image_Good_" + key) : nullptr))
                picture->loadTexture(std::to_string(id) + ".png");
            show(root, "AtlasLabel_GoodNum_" + key, true);
            setText(root, "AtlasLabel_GoodNum_" + key, std::to_string(item->quantity));
            // Books the item into the player's equipment, the counterpart of adding to pool.golds
            // above.
            KVUtils::EquipNewlyIncreased(item->quantity, id);
        }
    }

    engine::Widget* holder = root ? root->findWidget("Label_Plot") : nullptr;
    if (auto* text = dynamic_cast<engine::Text*>(holder)) text->setString("");
    if (root) {
        // Both arrows share one handler, which tells them apart by this tag.
        for (auto [name, tag] :
             {std::pair{"Button_PlotPrevious", TAG_PREVIOUS}, std::pair{"Button_PlotNext", TAG_NEXT}})
            if (engine::Widget* button = root->findWidget(name)) {
                button->setTag(tag);
                button->addTouchEventListener(
                    [this](engine::Widget* w, engine::TouchEventType t) { onClickPrevOrNextArrow(w, t); });
            }
    }
    plotLines =
        PlotLines(KV_TextFactory::GetMsg(s->victoryTextId), holder ? holder->getContentSize().width : 0);
    plotLineCount = static_cast<int>(plotLines.size());
    plotPage = 1;
    // Rounds up: 9 lines give (9 + 3) / 4 = 3 pages, and 0 lines give 0.
    plotPageCount = (plotLineCount + LINES_PER_PAGE - 1) / LINES_PER_PAGE;
    setText(root, "AtlasLabel_PlotNum", "1/" + std::to_string(plotPageCount));
    // No victory text: no pages to turn.
    for (const char* name : {"AtlasLabel_PlotNum", "Button_PlotPrevious", "Button_PlotNext"})
        show(root, name, plotLineCount > 0);
    if (!holder) return;
    holder->removeAllChildren();
    // Four labels are made whatever the line count, because showPlotPage later finds them by tags
    // 0 to 3 and changes only their text. They stand 21.3336 * 1.25 = 26.667 apart, each below the
    // last.
    for (int i = 0; i < LINES_PER_PAGE; ++i) {
        engine::Label* line = engine::Label::create(i < plotLineCount ? plotLines[i] : std::string(),
                                                    "微软雅黑", PLOT_FONT_SIZE);
        line->setColor({80, 50, 30});
        line->setAnchorPoint({0, 1});
        line->setTag(i);
        // An empty line has no height of its own; every line takes the height of a full one.
        line->setPosition(0, -static_cast<float>(i) * PLOT_FONT_SIZE * 1.25f);
        holder->addChild(line, 0, i);
    }
}

void WinLayer::onClickPrevOrNextArrow(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !sender) return;
    if (sender->getTag() == TAG_PREVIOUS) {
        plotPage = std::max(1, plotPage - 1);
    } else {
        // The outer max keeps the page at 1 when there are 0 pages.
        plotPage = std::max(1, std::min(plotPageCount, plotPage + 1));
    }
    showPlotPage();
}

void WinLayer::showPlotPage() {
    engine::Widget* holder = root ? root->findWidget("Label_Plot") : nullptr;
    if (!holder) return;
    for (int i = (plotPage - 1) * LINES_PER_PAGE; i < plotPage * LINES_PER_PAGE; ++i)
        if (auto* line = dynamic_cast<engine::Label*>(holder->getChildByTag(i % LINES_PER_PAGE)))
            line->setString(i >= 0 && i < plotLineCount ? plotLines[i] : std::string());
    setText(root, "AtlasLabel_PlotNum", std::to_string(plotPage) + "/" + std::to_string(plotPageCount));
}

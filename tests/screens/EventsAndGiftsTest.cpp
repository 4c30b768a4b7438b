// The events, gift and recharge screens on the shipped layouts: what each button opens, and that
// every unfinished service says so instead of doing nothing.
#include "ScreensFixture.h"
#include "engine/Button.h"
#include "engine/ListView.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "screens/ActiveInfoLayer.h"
#include "screens/ActiveRankLayer.h"
#include "screens/ActiveScene.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/GiftPackageScene.h"
#include "screens/HelpAndNoticeLayer.h"

namespace {

// The text of a label, its line breaks read as spaces: labels break long texts to fit their area.
std::string flat(std::string s) {
    // Works on its own copy, so the caller's text is untouched. Labels and expected messages both
    // pass through here, otherwise a line break on one side alone would make equal texts differ.
    for (char& c : s)
        if (c == '\n') c = ' ';
    return s;
}

std::string textOf(engine::Widget* root, const char* name) {
    auto* t = dynamic_cast<engine::Text*>(root ? root->findWidget(name) : nullptr);
    return t ? flat(t->getString()) : "<none>";
}

// Searches depth first, starting with the node itself, and returns the first match in child order
// or null. With two windows of one type open it would find only the earlier one, so tests remove a
// window before they open the next.
template <class T>
T* findIn(engine::Node* node) {
    if (auto* t = dynamic_cast<T*>(node)) return t;
    for (engine::Node* child : node->getChildren())
        if (T* t = findIn<T>(child)) return t;
    return nullptr;
}

// Collects the messages from the node downwards, a window before its own children. Windows already
// closing are skipped although they are still in the tree.
std::vector<std::string> popupTexts(engine::Node* node) {
    std::vector<std::string> out;
    if (auto* w = dynamic_cast<GeneralPopWindowLayer*>(node); w && !w->isClosing())
        out.push_back(textOf(w->getWidgetByName("Label_Info"), "Label_Info"));
    for (engine::Node* child : node->getChildren())
        for (const std::string& s : popupTexts(child)) out.push_back(s);
    return out;
}

}  // namespace

class EventsAndGiftsTest : public ScreensTest {
protected:
    ActiveScene* showEvents() {
        ActiveScene* screen = ActiveScene::create();
        scene->addChild(screen);
        step(2);
        return screen;
    }
    // Hands the touch straight to the button, without a search for the widget under the point. The
    // 25 frames afterwards let the screen react. A null button ends only this helper, so callers
    // that must stop have to check for a fatal failure themselves.
    void tapButton(engine::Widget* button) {
        ASSERT_NE(button, nullptr);
        button->touchBegan(button->convertToWorldSpace(
            engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2)));
        button->touchEnded(button->convertToWorldSpace(
            engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2)));
        step(25);
    }
    static std::string msg(const char* id) { return flat(KV_TextFactory::GetMsg(id)); }
};

TEST_F(EventsAndGiftsTest, EachEventShowsItsPanelAndTextsAndTheChosenOneTakesNoTouch) {
    ActiveScene* screen = showEvents();
    // No event is chosen when the screen opens, so the first tap in the loop is a real change.
    ASSERT_EQ(screen->getSelected(), -1);
    // A null rule or getInfo means that text is not checked for the event. The name numbers do not
    // follow the event numbers: event 0 uses name 2 and event 3 uses name 1.
    const struct {
        int event;
        const char* panel;
        const char* name;
        const char* rule;
        const char* getInfo;
    } cases[] = {
        {0, "Panel_ActiveOne", "ID_ACTIVENAME_2", "ID_ACTIVE_JIXIAN_INFO", nullptr},
        {1, "Panel_ActiveTwo", "ID_ACTIVENAME_3", "ID_ACTIVE_JISU_INFO", nullptr},
        {2, "Panel_ActiveThree", "ID_ACTIVENAME_4", nullptr, nullptr},
        {3, "Panel_ActiveFour", "ID_ACTIVENAME_1", nullptr, "ID_ACTIVE_JTJC_TIME"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        // The name label is not inside the button but in the list item around it, so the search
        // starts from the button's parent.
        engine::Widget* item = screen->getButton(c.event)->getParent()
                                   ? dynamic_cast<engine::Widget*>(screen->getButton(c.event)->getParent())
                                   : nullptr;
        EXPECT_EQ(textOf(item, "Label_Active"), msg(c.name));
        ASSERT_NO_FATAL_FAILURE(tapButton(screen->getButton(c.event)));
        EXPECT_EQ(screen->getSelected(), c.event);
        EXPECT_NE(screen->getWidgetByName(c.panel), nullptr);
        // Only the chosen button refuses touches. From the second round on this also proves that
        // the button chosen before takes them again.
        for (int other = 0; other < ActiveScene::EVENT_COUNT; ++other)
            EXPECT_EQ(screen->getButton(other)->isTouchEnabled(), other != c.event) << other;
        if (c.rule) EXPECT_EQ(textOf(screen->getWidgetByName(c.panel), "Label_Rule"), msg(c.rule));
        if (c.getInfo) EXPECT_EQ(textOf(screen->getWidgetByName(c.panel), "Label_GetInfo"), msg(c.getInfo));
    }
    // The standoff hides its claim button; its difficulties still open their enemies after a switch.
    tapButton(screen->getButton(2));
    EXPECT_FALSE(screen->getWidgetByName("Button_Get")->isVisible());
    tapButton(screen->getButton(0));
    // The panel is gone from the tree after the switch, not just hidden. Coming back therefore
    // builds a new one, whose difficulty buttons must work as well.
    EXPECT_EQ(screen->getWidgetByName("Panel_ActiveThree"), nullptr);
    tapButton(screen->getButton(2));
    // The buttons count from 0 and the texts from 1, so button 4 leads to text 5.
    tapButton(screen->getWidgetByName("Button_Nandu_4"));
    ActiveInfoLayer* info = findIn<ActiveInfoLayer>(screen);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getKind(), 1);
    EXPECT_EQ(textOf(info->getWidgetByName("Label_Info"), "Label_Info"), msg("ID_ACTIVE_DUIZHI_5"));
}

TEST_F(EventsAndGiftsTest, TheEnemyWindowsChallengeIsNotOpenAndTheRankingHasTenPlaceholderLines) {
    ActiveScene* screen = showEvents();
    for (int event : {0, 1}) {
        SCOPED_TRACE(event);
        tapButton(screen->getButton(event));
        tapButton(screen->getWidgetByName("Button_ChaKanDiQing"));
        ActiveInfoLayer* info = findIn<ActiveInfoLayer>(screen);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(textOf(info->getWidgetByName("Label_Info"), "Label_Info"),
                  msg(event == 0 ? "ID_ACTIVE_JIXIAN_DIQING" : "ID_ACTIVE_JISU_DIQING"));
        // The search starts at the enemy window, so the message must hang below it and goes away
        // with it when the window is removed.
        tapButton(info->getWidgetByName("Button_TiaoZhan"));
        EXPECT_EQ(popupTexts(info), std::vector<std::string>{msg("ID_MSG_FUNCTION_NOT_OPEN")});
        // Removed directly, so that the next round's search cannot find this window again.
        info->removeFromParent();

        tapButton(screen->getWidgetByName("Button_PaiHangBang"));
        ActiveRankLayer* rank = findIn<ActiveRankLayer>(screen);
        ASSERT_NE(rank, nullptr);
        const auto lines = rank->getListView()->getItems();
        ASSERT_EQ(lines.size(), 10u);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            auto* no = dynamic_cast<engine::TextAtlas*>(lines[n]->findWidget("AtlasLabel_No"));
            ASSERT_NE(no, nullptr);
            // Places count from 1 while the list counts from 0: the line at index 0 shows 1 and
            // the last one shows 10. The placeholder name ends in the same number.
            EXPECT_EQ(no->getString(), std::to_string(n + 1));
            EXPECT_EQ(textOf(lines[n], "Label_Name"), "玩家的姓名—" + std::to_string(n + 1));
        }
        // Touching the background closes the window.
        tapButton(rank->getWidgetByName("Panel_PaiHangNode"));
        // Together with the 25 frames inside tapButton the window has 55 frames to close and leave
        // the tree.
        step(30);
        EXPECT_EQ(findIn<ActiveRankLayer>(screen), nullptr);
    }
}

TEST_F(EventsAndGiftsTest, OnlyTheFirstSevenGiftsTakeTouchesAndTheNoticeOpens) {
    GiftPackageScene* gifts = GiftPackageScene::create();
    scene->addChild(gifts);
    step(2);
    const auto items = gifts->getListView()->getItems();
    ASSERT_EQ(items.size(), 10u);
    EXPECT_NE(items[0]->findWidget("Image_Bg"), nullptr);
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::Widget* get = items[i]->findWidget("Button_Get");
        ASSERT_NE(get, nullptr);
        // Indexes 0 to 6 are open and 7 to 9 are not. Touch, brightness and the light picture must
        // agree, so a gift never looks open while it refuses touches.
        EXPECT_EQ(get->isTouchEnabled(), i < 7) << i;
        EXPECT_EQ(get->isBright(), i < 7) << i;
        EXPECT_EQ(items[i]->findWidget("Image_GetLight")->isVisible(), i < 7) << i;
    }
    // The sound is compared with the count just before the tap, so sounds played earlier do not
    // matter.
    const int before = confirmationSounds();
    tapButton(items[3]->findWidget("Button_Get"));
    EXPECT_EQ(confirmationSounds(), before + 1);
    EXPECT_EQ(DataPool::instance().golds, 300);  // nothing granted
    tapButton(gifts->getWidgetByName("Button_Notice"));
    EXPECT_NE(findIn<HelpAndNoticeLayer>(gifts), nullptr);
}

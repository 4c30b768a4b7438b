/*
 * Runs the small widgets shared by the screens inside a live scene: the touch mask, the input
 * window, the top bar, the hiding list, the fading story text and the button switches. Each test
 * adds its widget to the scene, moves time on with step or plays scripted taps, and then checks
 * what can be seen. Tests that talk to the server set the answer before the tap that sends the
 * request, then wait for its effect. DataPool and the mask are shared objects, so checks on them
 * depend on the values set before the action.
 */
#include "ScreensFixture.h"
#include "app/MenuOrBackLayer.h"
#include "app/SceneManager.h"
#include "app/TiShiWindowLayer.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Text.h"
#include "engine/TextField.h"
#include "screens/CLayerLabelFade.h"
#include "screens/CUiListByHideUnvisible.h"
#include "screens/GeneralInputLayer.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/PublicTopLayer.h"
#include "screens/UIBtnSet.h"

namespace {

std::string textOf(engine::UILayer* layer, const char* name) {
    auto* t = dynamic_cast<engine::Text*>(layer->getWidgetByName(name));
    return t ? t->getString() : "<none>";
}

TEST_F(ScreensTest, TheMaskIsOneLayerThatTakesEveryTouchAndHoldsTheBackKey) {
    // A screen where the back key asks its question.
    SceneManager::getInstance()->changeScene(en_CheckpointScene, false);
    step(1);
    // The scene change took effect in the step above, so the pointer is fetched again; the old one
    // no longer names the running scene.
    scene = engine::Director::instance().getRunningScene();
    auto* button = engine::Button::create();
    button->setContentSize({200, 100});
    button->setPosition(568, 320);
    button->setTouchEnabled(true);
    int taps = 0;
    // Counts only the end of a touch, so one whole tap adds exactly 1.
    button->addTouchEventListener(
        [&](engine::Widget*, engine::TouchEventType t) { taps += t == engine::TouchEventType::Ended; });
    auto* screen = engine::UILayer::create();
    screen->addWidget(button);
    scene->addChild(screen);
    ShieldingLayer::showShildingLayer();
    // The second call must find the mask already there and add nothing, which the count of 1 below
    // proves.
    ShieldingLayer::showShildingLayer();
    EXPECT_EQ(layersOf<ShieldingLayer>().size(), 1u);
    ASSERT_TRUE(play("tap 568 320\nback\nwait 1"));
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(layersOf<TiShiWindowLayer>().empty());
    ShieldingLayer::removeSelf();
    ShieldingLayer::removeSelf();  // no longer attached: nothing to do
    // The same script as before now gets through. This shows that the earlier silence came from
    // the mask and not from a tap that missed the button.
    ASSERT_TRUE(play("tap 568 320\nback\nwait 1"));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(layersOf<TiShiWindowLayer>().size(), 1u);

    // Shown again after a scene change, the same mask moves to the new scene.
    ShieldingLayer::showShildingLayer();
    // sLayer holds the mask while the old scene goes away, so this plain pointer stays usable for
    // the comparison after the change.
    ShieldingLayer* mask = ShieldingLayer::sLayer.get();
    engine::Scene* next = engine::Scene::create();
    engine::Director::instance().replaceScene(next);
    step(1);
    ShieldingLayer::showShildingLayer();
    EXPECT_EQ(ShieldingLayer::sLayer.get(), mask);
    EXPECT_EQ(mask->getParent(), next);
    EXPECT_TRUE(ShieldingLayer::isShown());
}

TEST_F(ScreensTest, TheGiftCodeWindowAddsTheDiamondsAndTheTopBarShowsThemNextFrame) {
    startServer();
    answer("exchangeCode.php", plist("<key>giveMoney</key><string>25</string>"));
    auto* top = PublicTopLayer::create(scene);
    scene->addChild(top);
    top->layerAnimation(false, true);
    // Diamonds are the pool's money: 50 before the code, and 50 + 25 = 75 after it.
    EXPECT_EQ(textOf(top, "Label_Diamond"), "50");
    auto* input = GeneralInputLayer::create(GeneralInputLayer::INPUT_EXCHANGE_CODE);
    // The window removes itself at the end, and this reference keeps the object alive so that its
    // parent can still be asked for.
    engine::RefPtr<GeneralInputLayer> keep(input);
    scene->addChild(input, GeneralInputLayer::WINDOW_Z_ORDER);
    step(20);
    // The text holds the form's own separators. Sent unescaped, it would arrive as code "CODE" and
    // a second field x, so the check on seenField proves the escaping.
    input->getTextField()->setString("CODE&x=1");
    ASSERT_TRUE(play("tap Button_Sure"));
    // The label appears once the answer has been handled, so the pool can be checked right after
    // it.
    ASSERT_TRUE(waitUntil([&] { return input->getExchangeLabel() != nullptr; }));
    EXPECT_EQ(seenField("code"), "CODE&x=1");
    EXPECT_EQ(DataPool::instance().money, 75);
    // The answer changes only the pool. The bar picks the new value up in its next frame and the
    // dirty flag is down afterwards, hence one step before reading the label.
    step(1);
    EXPECT_EQ(textOf(top, "Label_Diamond"), "75");
    EXPECT_FALSE(DataPool::instance().topBarDirty);
    EXPECT_EQ(input->getExchangeLabel()->getString(), KV_TextFactory::GetMsg("ID_EXCHANGE_TEXT"));
    EXPECT_FALSE(input->getWidgetByName("Panel_GeneralInput")->isVisible());
    step(60 + 18 + 2);
    EXPECT_EQ(input->getParent(), nullptr);
}

TEST_F(ScreensTest, InputAnswersWithoutTheirKeysChangeNothingAndFailuresShowOnTop) {
    startServer();
    struct Case {
        int kind;
        const char* script;
        const char* answer;
        bool closes;
        const char* shown;  // text of the error window, or nullptr
    };
    // What an answer without known keys does depends on the kind: an empty one leaves the friend
    // window open but closes the exchange code window.
    const Case cases[] = {
        {GeneralInputLayer::INPUT_NICK_NAME, "createName.php", "<key>success_msg</key><string>ok</string>",
         true, nullptr},
        {GeneralInputLayer::INPUT_NICK_NAME, "createName.php", "<key>x</key><string>1</string>", false,
         nullptr},
        {GeneralInputLayer::INPUT_NICK_NAME, "createName.php", "<key>error_msg</key><string>taken</string>",
         false, "taken"},
        {GeneralInputLayer::INPUT_ADD_FRIEND, "appendFriend.php",
         "<key>success_msg</key><string>sent</string>", true, nullptr},
        {GeneralInputLayer::INPUT_ADD_FRIEND, "appendFriend.php", "", false, nullptr},
        {GeneralInputLayer::INPUT_EXCHANGE_CODE, "exchangeCode.php", "", true, nullptr},
    };
    for (const auto& c : cases) {
        // Reset for each case, because the first one renames the player to "Bo" and the next
        // expects to find "Ann" unchanged.
        DataPool::instance().nickName = "Ann";
        DataPool::instance().money = 50;
        answer(c.script, plist(c.answer));
        int renamed = 0;
        auto* input = GeneralInputLayer::create(c.kind, [&] { ++renamed; });
        engine::RefPtr<GeneralInputLayer> keep(input);
        scene->addChild(input, GeneralInputLayer::WINDOW_Z_ORDER);
        step(20);
        if (c.kind == GeneralInputLayer::INPUT_NICK_NAME) {
            EXPECT_FALSE(input->getWidgetByName("Button_Cancel")->isVisible());
        }
        input->getTextField()->setString("Bo");
        ASSERT_TRUE(play("tap Button_Sure"));
        // Some cases leave no visible sign of an answer, so the wait is for the request itself to
        // finish.
        ASSERT_TRUE(waitUntil([] { return HTTPClient::instance()->requestsInFlight() == 0; }));
        step(100);
        EXPECT_FALSE(ShieldingLayer::isShown());
        EXPECT_EQ(input->getParent() == nullptr, c.closes) << c.script << c.answer;
        // Only a naming window that closes on success may change the name and run the callback; a
        // friend request that succeeds does neither.
        const bool named = c.kind == GeneralInputLayer::INPUT_NICK_NAME && c.closes;
        EXPECT_EQ(DataPool::instance().nickName, named ? "Bo" : "Ann") << c.answer;
        EXPECT_EQ(renamed, named ? 1 : 0) << c.answer;
        EXPECT_EQ(DataPool::instance().money, 50) << c.answer;  // no giveMoney: nothing added
        // The search starts at the input window because a failure is shown as its child, on top of
        // it.
        const auto errors = layersOf<GeneralPopWindowLayer>(input);
        EXPECT_EQ(errors.size(), c.shown ? 1u : 0u) << c.answer;
        if (c.shown && !errors.empty()) {
            EXPECT_EQ(textOf(errors[0], "Label_Info"), c.shown);
        }
        // Windows that stayed open must go before the next case taps its own Button_Sure. For
        // those already closed, keep makes this call valid.
        input->removeFromParent();
    }
}

TEST_F(ScreensTest, TheTopBarWaitsAboveTheScreenAndSlidesIn) {
    auto* top = PublicTopLayer::create(scene);
    scene->addChild(top);
    // The hidden place is 720 above the shown one: 560 + 720 = 1280.
    EXPECT_EQ(top->getPosition(), engine::Vec2(0, 1280));
    EXPECT_EQ(top->getContentSize().height, 80);
    EXPECT_EQ(textOf(top, "Label_Name"), "Ann");
    EXPECT_EQ(textOf(top, "Label_Gold"), "300");
    EXPECT_EQ(textOf(top, "Label_Physical"), "100");
    for (const char* name : {"Button_BuyPhysical", "Button_BuyGold", "Button_BuyDiamond"})
        EXPECT_FALSE(top->getWidgetByName(name)->isVisible()) << name;
    top->layerAnimation(true, true);
    step(30);
    EXPECT_EQ(top->getPosition(), engine::Vec2(0, 560));
    top->layerAnimation(true, false);
    step(30);
    EXPECT_EQ(top->getPosition(), engine::Vec2(0, 1280));
    // With false as first argument the bar is in place at once, so no step is needed before the
    // check. It also has to be down for the tap on its home button.
    top->layerAnimation(false, true);
    EXPECT_EQ(top->getPosition(), engine::Vec2(0, 560));
    ASSERT_TRUE(play("tap Button_Home\nwait 2"));
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), en_MainMenuScene);
}

TEST_F(ScreensTest, ListItemsAreVisibleExactlyWhileTheyOverlapTheList) {
    auto* list = CUiListByHideUnvisible::create();
    list->setContentSize({200, 100});
    auto* holder = engine::UILayer::create();
    holder->addWidget(list);
    scene->addChild(holder);
    int heard = 0;
    list->addEventListener([&](engine::ScrollView*, engine::ScrollView::EventType) { ++heard; });
    std::vector<engine::Widget*> items;
    // Measured down from the top of the content, item i covers 60 * i to 60 * i + 60. Item 1
    // covers 60 to 120, item 3 covers 180 to 240, and the whole content is 300 high.
    for (int i = 0; i < 5; ++i) {
        auto* item = engine::Widget::create();
        item->setContentSize({200, 60});
        item->setAnchorPoint({0, 0});
        list->pushBackCustomItem(item);
        items.push_back(item);
    }
    // Items 60 high from the top of a list 100 high: the second reaches 20 points into it.
    EXPECT_TRUE(items[0]->isVisible());
    EXPECT_TRUE(items[1]->isVisible());
    EXPECT_FALSE(items[2]->isVisible());
    EXPECT_FALSE(items[4]->isVisible());
    // Adding items may already have been heard, so the count restarts here and covers just the two
    // scrollBy calls.
    heard = 0;
    list->scrollBy({0, 80});  // item 3 now ends exactly at the list's lower edge: no overlap
    EXPECT_FALSE(items[0]->isVisible());
    EXPECT_TRUE(items[1]->isVisible());
    EXPECT_TRUE(items[2]->isVisible());
    EXPECT_FALSE(items[3]->isVisible());
    list->scrollBy({0, 1});  // and now one point inside it
    EXPECT_TRUE(items[3]->isVisible());
    EXPECT_FALSE(items[4]->isVisible());
    EXPECT_EQ(heard, 2);
    // The list now shows 200 to 300 of the content. Item 2 ends at 180 and is hidden, while item 4
    // starts at 240.
    list->jumpToBottom();
    EXPECT_FALSE(items[2]->isVisible());
    EXPECT_TRUE(items[4]->isVisible());
}

TEST_F(ScreensTest, StoryLinesRiseAndFadeInThenOut) {
    std::string text;
    // The last line gets no line break, so the text has exactly twelve lines. Only ten of them
    // become labels, which makes getLine(9) the last one.
    for (int i = 0; i < 12; ++i) text += "line " + std::to_string(i) + (i < 11 ? "\n" : "");
    auto* story = CLayerLabelFade::create(text, 21, 60, 0, 100);
    scene->addChild(story);
    ASSERT_EQ(story->getLineCount(), 10);
    const float h = story->getLine(0)->getContentSize().height;
    ASSERT_GT(h, 0);
    EXPECT_EQ(story->getLine(3)->getPositionY(), -3 * h);
    EXPECT_EQ(story->getLine(0)->getOpacity(), 0);
    step(61);  // the fade-in starts in the first frame and takes its 60 steps from the next
    EXPECT_NEAR(story->getLine(0)->getPositionY(), 61, 0.01);
    EXPECT_EQ(story->getLine(0)->getOpacity(), 255);
    EXPECT_EQ(story->getLine(9)->getOpacity(), 0);
    // A line rises one point a step, so the first now stands at 121, which is 21 past the mark:
    // its fade-out has begun but is not finished. The 200 steps after that complete it.
    step(60);  // the first line passed 100 and fades out over 3 s
    EXPECT_LT(story->getLine(0)->getOpacity(), 255);
    EXPECT_GT(story->getLine(0)->getOpacity(), 0);
    step(200);
    EXPECT_EQ(story->getLine(0)->getOpacity(), 0);
}

TEST_F(ScreensTest, ButtonSwitchesEnableDimsAndVisibleHides) {
    engine::RefPtr<engine::Button> button(engine::Button::create());
    step(1);  // the button is held by the test alone
    button->setTouchEnabled(true);
    UIBtnSetEnable(button.get(), false);
    EXPECT_FALSE(button->isTouchEnabled());
    EXPECT_FALSE(button->isBright());
    EXPECT_TRUE(button->isVisible());
    UIBtnSetEnable(button.get(), true);
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_TRUE(button->isBright());
    // Hiding also turns touch off and showing turns it on again, unlike the enable switch, which
    // leaves visibility alone.
    UIBtnSetVisible(button.get(), false);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(button->isTouchEnabled());
    UIBtnSetVisible(button.get(), true);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isTouchEnabled());
    // Both switches must accept a null button. There is nothing to compare, so the check is that
    // the calls return.
    UIBtnSetEnable(nullptr, true);
    UIBtnSetVisible(nullptr, false);
}

}  // namespace

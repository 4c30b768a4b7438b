/*
 * Checks the layout arithmetic and input rules of list views, sliders, text fields, number labels
 * and loading bars. Layout tests build widgets by hand and compare positions with worked-out
 * numbers; y grows upwards, and a position refers to the widget's anchor point. Slider and
 * keyboard tests put the widget on a UILayer in the fixture's scene and feed touches through the
 * director's dispatcher. Listeners collect events in order, so the tests also see when nothing is
 * reported.
 */
#include <vector>

#include "EngineFixture.h"
#include "engine/ListView.h"
#include "engine/LoadingBar.h"
#include "engine/Slider.h"
#include "engine/TextAtlas.h"
#include "engine/TextField.h"
#include "engine/UILayer.h"

using namespace engine;

namespace {

using WidgetKinds = EngineTest;

// The anchor decides which point of the item its position names: the centre by default, or the
// lower left corner with {0, 0}.
Widget* item(Size size, Vec2 anchor = {0.5f, 0.5f}) {
    Widget* w = Widget::create();
    w->setContentSize(size);
    w->setAnchorPoint(anchor);
    return w;
}

TEST_F(WidgetKinds, ListViewStacksItemsFromTheTopWithTheMargin) {
    ListView* list = ListView::create();
    list->setContentSize({300, 200});
    list->setItemsMargin(10);
    Widget* a = item({100, 50});
    Widget* b = item({80, 30}, {0, 0});
    Widget* c = item({120, 40});
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(b);
    list->pushBackCustomItem(c);
    // Centred across the list; a's top at the list's top, b's 10 below a, c's 10 below b.
    EXPECT_EQ(a->getPosition(), Vec2(150, 175));
    // a covers y 200 to 150, so b's top is at 140 and its lower left corner at 110. Across, (300 -
    // 80) / 2 is 110 as well.
    EXPECT_EQ(b->getPosition(), Vec2(110, 110));
    // b ends at 110, so c's top is at 100 and its centre 20 lower.
    EXPECT_EQ(c->getPosition(), Vec2(150, 80));
    EXPECT_EQ(list->getItems(), (std::vector<Widget*>{a, b, c}));

    list->removeItem(0);
    // The rest closes up: b's top moves to 200, and c's top follows at 160.
    EXPECT_EQ(b->getPosition(), Vec2(110, 170));
    EXPECT_EQ(c->getPosition(), Vec2(150, 140));
    EXPECT_EQ(a->getParent(), nullptr);

    // a is held here only by a plain pointer. No frame runs between its removal and this insert;
    // one could let the engine release it.
    list->insertCustomItem(a, 1);
    EXPECT_EQ(list->getItem(1), a);
    EXPECT_EQ(a->getPosition(), Vec2(150, 135));  // 30 + 10 below the top, 25 to its centre
    EXPECT_EQ(list->getIndex(c), 2);

    // Start puts the items at the left edge. a's x is 50 because its anchor is its centre, while
    // b's is 0 because its anchor is its corner.
    list->setGravity(ListView::Gravity::Start);
    EXPECT_FLOAT_EQ(a->getPositionX(), 50);
    EXPECT_FLOAT_EQ(b->getPositionX(), 0);
    list->setGravity(ListView::Gravity::End);
    // c is 120 wide, so its centre is 60 from the right edge at 300.
    EXPECT_FLOAT_EQ(c->getPositionX(), 240);

    // An index outside the list is ignored and not clamped to the nearest item.
    list->removeItem(7);
    list->removeItem(-1);
    EXPECT_EQ(list->getItemCount(), 3u);
    EXPECT_EQ(list->getItem(3), nullptr);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    // Emptying the list detaches the items from it as well.
    EXPECT_EQ(c->getParent(), nullptr);
}

TEST_F(WidgetKinds, LongListGrowsItsContentAndKeepsShowingTheTop) {
    ListView* list = ListView::create();
    list->setContentSize({300, 200});
    list->setItemsMargin(5);
    std::vector<Widget*> items;
    for (int i = 0; i < 6; ++i) {
        items.push_back(item({300, 60}));
        list->pushBackCustomItem(items.back());
    }
    // 385: six items with five gaps, as there is no margin after the last.
    const float content = 6 * 60 + 5 * 5;
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, content);
    EXPECT_FLOAT_EQ(items[0]->getPositionY(), content - 30);
    EXPECT_FLOAT_EQ(items[5]->getPositionY(), 30);
    // The content is taller than the view, so it hangs down by 185 to keep its top at the view's
    // top.
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionY(), 200 - content);

    // Scrolled down by 100, a removal keeps that offset from the top.
    list->scrollBy({0, 100});
    list->removeLastItem();
    const float shorter = 5 * 60 + 4 * 5;
    // 200 - 320 + 100 is -20. The shorter content can still scroll by 120, so the offset of 100
    // needs no clamping.
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionY(), 200 - shorter + 100);
}

TEST_F(WidgetKinds, HorizontalListRunsFromTheLeft) {
    ListView* list = ListView::create();
    list->setContentSize({400, 100});
    list->setDirection(ScrollView::Direction::Horizontal);
    list->setItemsMargin(20);
    // In a horizontal list gravity works across the height, so Start means the top edge.
    list->setGravity(ListView::Gravity::Start);
    Widget* a = item({100, 50});
    Widget* b = item({60, 80}, {0, 0});
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(b);
    EXPECT_EQ(a->getPosition(), Vec2(50, 75));  // top-aligned
    // a is 100 wide and the margin is 20, so b's left edge is at 120. It is 80 tall in a list of
    // 100, which puts its lower edge at 20.
    EXPECT_EQ(b->getPosition(), Vec2(120, 20));
}

// Puts a slider on a layer, and notes the percentage at the moment of each report, so repeated or
// missing reports can be seen.
class SliderTouch : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        UILayer* ui = UILayer::create();
        scene->addChild(ui);
        slider = Slider::create();
        slider->setContentSize({200, 20});
        slider->setPosition(300, 100);  // the bar runs from x 200 to x 400
        slider->addEventListener(
            [this](Slider* s, Slider::EventType) { reported.push_back(s->getPercent()); });
        ui->addWidget(slider);
    }
    TouchDispatcher& touches() { return Director::instance().getTouchDispatcher(); }
    Slider* slider = nullptr;
    std::vector<int> reported;
};

TEST_F(SliderTouch, PercentFollowsTheFingerAlongTheBar) {
    struct Case {
        float x;
        int percent;
    };
    // The bar is 200 long, so the percentage is (x - 200) / 2, rounded to the nearest: 250.4 gives
    // 25.2 and so 25, 251 gives 25.5 and so 26. Both ends still count as on the bar.
    const Case cases[] = {{200, 0}, {300, 50}, {350, 75}, {398, 99}, {400, 100}, {250.4f, 25}, {251, 26}};
    for (const auto& c : cases) {
        // Starts from a different value, so the expected one can only come from the touch.
        slider->setPercent(c.percent == 0 ? 100 : 0);
        touches().touchBegan(1, {c.x, 100});
        touches().touchEnded(1, {c.x, 100});
        EXPECT_EQ(slider->getPercent(), c.percent) << c.x;
    }
}

TEST_F(SliderTouch, DraggingPastTheEndsClampsAndOnlyChangesAreReported) {
    // Touching the bar is itself a change and reports 50 before any movement.
    touches().touchBegan(1, {300, 100});
    touches().touchMoved(1, {300.4f, 100});  // still 50
    touches().touchMoved(1, {350, 130});     // off the bar vertically: still slides
    touches().touchMoved(1, {900, 100});
    // Already at 100, so sliding further out reports nothing.
    touches().touchMoved(1, {950, 100});
    touches().touchMoved(1, {-50, 100});
    touches().touchEnded(1, {-50, 100});
    EXPECT_EQ(reported, (std::vector<int>{50, 75, 100, 0}));
    // Values set from code are clamped as well, here from 140 to 100.
    slider->setPercent(140);
    EXPECT_EQ(slider->getPercent(), 100);
    EXPECT_EQ(reported.size(), 4u);  // setting it by hand is not a change by the player
}

TEST_F(WidgetKinds, PasswordFieldShowsOneStarPerCharacterAndKeepsTheText) {
    TextField* f = TextField::create("Password", "", 24);
    f->setPasswordEnabled(true);
    // The placeholder of an empty field stays readable even in password mode.
    EXPECT_EQ(f->getDisplayedText(), "Password");
    f->setString("ab密码1");
    EXPECT_EQ(f->getString(), "ab密码1");
    // The text has 5 characters but 9 bytes in UTF-8; stars go by characters.
    EXPECT_EQ(f->getDisplayedText(), "*****");
    f->setPasswordEnabled(false);
    EXPECT_EQ(f->getDisplayedText(), "ab密码1");
}

TEST_F(WidgetKinds, TextFieldTypingRespectsTheMaximumLengthInCharacters) {
    TextField* f = TextField::create();
    std::vector<TextField::EventType> events;
    f->addEventListener([&](TextField*, TextField::EventType t) { events.push_back(t); });
    f->setMaxLength(4);
    f->insertText("a");
    // One character is there already, so three of these four fit. The part that fits is kept and
    // the event is still reported.
    f->insertText("名字xy");  // one character too many: the last is dropped
    EXPECT_EQ(f->getString(), "a名字x");
    f->insertText("y");  // full: nothing typed, nothing reported
    f->deleteBackward();
    f->deleteBackward();
    EXPECT_EQ(f->getString(), "a名");  // a three-byte character goes as one
    f->deleteBackward();
    f->deleteBackward();
    f->deleteBackward();  // empty: nothing to delete
    using E = TextField::EventType;
    // Two insertions and four deletions: the insertion into the full field and the deletion from
    // the empty one leave no event.
    EXPECT_EQ(events, (std::vector<E>{E::InsertText, E::InsertText, E::DeleteBackward, E::DeleteBackward,
                                      E::DeleteBackward, E::DeleteBackward}));
    f->setString("abcdefgh");
    // The limit holds for text set from code too.
    EXPECT_EQ(f->getString(), "abcd");
    f->setString("\xE5\x90");  // a broken character is cut, never split further
    // Two bytes of an unfinished three-byte sequence count as one character.
    EXPECT_EQ(f->getCharacterCount(), 1u);
}

TEST_F(WidgetKinds, TappingATextFieldAttachesTheKeyboardAndEnterDetachesIt) {
    UILayer* ui = UILayer::create();
    scene->addChild(ui);
    TextField* f = TextField::create();
    f->setContentSize({300, 40});
    f->setPosition(500, 300);
    std::vector<TextField::EventType> events;
    f->addEventListener([&](TextField*, TextField::EventType t) { events.push_back(t); });
    ui->addWidget(f);
    auto& touches = Director::instance().getTouchDispatcher();
    touches.touchBegan(1, {500, 300});
    touches.touchEnded(1, {500, 300});
    EXPECT_TRUE(f->isAttachedWithIME());
    // The line break acts as the enter key: the text before it is inserted, the rest is dropped
    // and the keyboard is detached.
    f->insertText("Hero\nrest");
    EXPECT_EQ(f->getString(), "Hero");
    EXPECT_FALSE(f->isAttachedWithIME());
    using E = TextField::EventType;
    // The insertion is reported before the detachment, so a listener that acts on the end of input
    // finds the text complete.
    EXPECT_EQ(events, (std::vector<E>{E::AttachWithIme, E::InsertText, E::DetachWithIme}));
}

TEST_F(WidgetKinds, NumberLabelAndLoadingBarMeasureTheirParts) {
    TextAtlas* gold = TextAtlas::create("1250", "GUI/num_gold.png", 18, 24, '0');
    // Four glyphs of 18 by 24 side by side.
    EXPECT_EQ(gold->getContentSize(), Size(72, 24));
    // A glyph index is the character's distance from the first one in the map, '0'.
    EXPECT_EQ(gold->getGlyphIndices(), (std::vector<int>{1, 2, 5, 0}));
    gold->setString("9/");  // '/' comes before '0' in the map
    // A character before the start of the map gives -1 and keeps its place in the list.
    EXPECT_EQ(gold->getGlyphIndices(), (std::vector<int>{9, -1}));

    LoadingBar* bar = LoadingBar::create("GUI/bar.png", 30);
    bar->setContentSize({200, 10});
    // 30 percent of 200 is 60, filled from the left.
    EXPECT_EQ(bar->getFilledRect(), Rect(0, 0, 60, 10));
    bar->setDirection(LoadingBar::Direction::Right);
    // The fill keeps its width and ends at the right edge, so it starts at 200 - 60.
    EXPECT_EQ(bar->getFilledRect(), Rect(140, 0, 60, 10));
    bar->setPercent(-5);
    EXPECT_EQ(bar->getPercent(), 0);
}

}  // namespace

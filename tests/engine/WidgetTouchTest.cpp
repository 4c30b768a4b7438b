/*
 * Checks which widget receives a touch and what it hears until the finger lifts. Touches enter
 * through the director's dispatcher, a UILayer picks the topmost widget that can take them, and
 * listeners record the events in order. A touch stays tied to the widget it began on, so its later
 * moves and its end go there even from outside. The tests then vary what disturbs this: hidden or
 * disabled widgets, overlap, several fingers, scrolling, and layers that vanish while a touch is
 * under way. They share a layer placed in the scene by the fixture, and its plain buttons are 80
 * by 40.
 */
#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/UILayer.h"

using namespace engine;
using Events = std::vector<TouchEventType>;
using T = TouchEventType;

namespace {

class WidgetTouch : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ui = UILayer::create();
        scene->addChild(ui);
    }

    // A button of 80 x 40 centred on the point, recording what it hears.
    Button* button(Vec2 centre, Events& log, Node* parent = nullptr) {
        Button* b = Button::create("GUI/b.png", "GUI/b_on.png", "GUI/b_off.png");
        b->setContentSize({80, 40});
        b->setPosition(centre);
        // The listener keeps a reference to the log, so the log must live as long as the button
        // can still be touched.
        b->addTouchEventListener([&log](Widget*, TouchEventType t) { log.push_back(t); });
        // A nested button belongs to its parent alone; only a root goes to the layer itself.
        if (parent)
            parent->addChild(b);
        else
            ui->addWidget(b);
        return b;
    }

    // Fetched from the director each time, so the touches take the same way as in the running
    // program.
    TouchDispatcher& touches() { return Director::instance().getTouchDispatcher(); }

    // Not owned here: the scene holds it, so a test that removes it must retain it to go on using
    // it.
    UILayer* ui = nullptr;
};

TEST_F(WidgetTouch, ButtonHearsEndedOnlyWhenTheTouchEndsOnIt) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        Vec2 end;
        bool systemCancel;
        Events heard;
    };
    // The button covers x 60 to 140 and y 80 to 120, borders included, so (140, 120) still counts
    // as on it. Moves are heard outside as well; only the place where the finger lifts decides
    // between Ended and Canceled. A cancel by the system gives Canceled even on the button.
    const Case cases[] = {
        {"lifted where it began", {}, {100, 100}, false, {T::Began, T::Ended}},
        {"lifted on the edge", {{139, 100}}, {140, 120}, false, {T::Began, T::Moved, T::Ended}},
        {"lifted outside", {}, {300, 300}, false, {T::Began, T::Canceled}},
        {"slid off and lifted outside",
         {{150, 100}, {400, 100}},
         {400, 100},
         false,
         {T::Began, T::Moved, T::Moved, T::Canceled}},
        {"slid off and back on",
         {{300, 300}, {105, 95}},
         {105, 95},
         false,
         {T::Began, T::Moved, T::Moved, T::Ended}},
        {"taken away by the system", {{101, 100}}, {101, 100}, true, {T::Began, T::Moved, T::Canceled}},
    };
    for (const auto& c : cases) {
        Events log;
        Button* b = button({100, 100}, log);
        touches().touchBegan(1, {100, 100});
        for (Vec2 m : c.moves) touches().touchMoved(1, m);
        if (c.systemCancel)
            touches().touchCancelled(1, c.end);
        else
            touches().touchEnded(1, c.end);
        EXPECT_EQ(log, c.heard) << c.what;
        // Whatever the ending, the button must let go of the touch, or it would ignore the next
        // one.
        EXPECT_FALSE(b->isHoldingTouch()) << c.what;
        // Taken away so that the button of the next case does not share its place with this one.
        ui->removeWidget(b);
    }
}

TEST_F(WidgetTouch, WidgetThatCannotTakeTheTouchHearsNothingAndLetsItThrough) {
    struct Case {
        const char* what;
        // Gets the button and its panel, because a case may spoil either of them.
        std::function<void(Button* top, Layout* holder)> spoil;
    };
    const Case cases[] = {
        {"disabled", [](Button* b, Layout*) { b->setEnabled(false); }},
        {"invisible", [](Button* b, Layout*) { b->setVisible(false); }},
        {"inside an invisible panel", [](Button*, Layout* holder) { holder->setVisible(false); }},
        {"not taking touches", [](Button* b, Layout*) { b->setTouchEnabled(false); }},
        {"scaled to nothing", [](Button* b, Layout*) { b->setScale(0); }},
    };
    for (const auto& c : cases) {
        Events below, top;
        Button* under = button({100, 100}, below);
        Layout* holder = Layout::create();
        // The panel covers the lower button completely, yet the touch passes it: a layout takes
        // touches only once they are enabled.
        holder->setContentSize({1136, 640});
        ui->addWidget(holder);
        Button* over = button({100, 100}, top, holder);
        // Spoiled after the tree is complete, so the state is read when the touch arrives and not
        // when the widget is added.
        c.spoil(over, holder);
        touches().touchBegan(1, {100, 100});
        touches().touchEnded(1, {100, 100});
        EXPECT_EQ(top, Events{}) << c.what;
        // The lower button must get the whole touch, from beginning to end.
        EXPECT_EQ(below, (Events{T::Began, T::Ended})) << c.what;
        ui->removeWidget(under);
        ui->removeWidget(holder);
    }
}

TEST_F(WidgetTouch, TopMostOfOverlappingWidgetsTakesTheTouch) {
    Layout* window = Layout::create();
    window->setContentSize({1136, 640});
    ui->addWidget(window);
    Events first, second;
    Button* a = button({100, 100}, first, window);
    Button* b = button({110, 100}, second, window);
    // Equal z-order: the one added later is drawn on top.
    EXPECT_EQ(ui->widgetAt({105, 100}), b);
    // A higher z-order wins whatever the order of arrival.
    a->setZOrder(5);
    EXPECT_EQ(ui->widgetAt({105, 100}), a);
    // Only the overlap is contested.
    EXPECT_EQ(ui->widgetAt({145, 100}), b);

    // A real touch has to reach the same widget that widgetAt names.
    touches().touchBegan(1, {105, 100});
    touches().touchEnded(1, {105, 100});
    EXPECT_EQ(first, (Events{T::Began, T::Ended}));
    EXPECT_EQ(second, Events{});

    // A label drawn above the button does not take touches, so it does not hide the button.
    Text* caption = Text::create("OK", "", 20);
    caption->setTextAreaSize({200, 200});
    caption->setPosition(100, 100);
    window->addChild(caption, 10);
    // The caption covers the point and its z-order 10 is above the button's 5, yet the search goes
    // on past it to the button.
    EXPECT_EQ(ui->widgetAt({105, 100}), a);

    // Of two roots of the layer, the later one is on top, with all its children.
    Events other;
    Layout* secondWindow = Layout::create();
    ui->addWidget(secondWindow);
    Button* c = button({100, 100}, other, secondWindow);
    // The 5 set on the first button counts only among the children of its own window, so it does
    // not lift that button above the later root.
    EXPECT_EQ(ui->widgetAt({105, 100}), c);
}

TEST_F(WidgetTouch, ChildrenAreAboveTheirParentUnlessTheirZOrderIsNegative) {
    Layout* panel = Layout::create();
    panel->setContentSize({400, 400});
    // Lets the panel itself be found, which the checks below need once the child lies beneath it.
    panel->setTouchEnabled(true);
    ui->addWidget(panel);
    Events log;
    Button* child = button({100, 100}, log, panel);
    EXPECT_EQ(ui->widgetAt({100, 100}), child);
    // A negative z-order places a child under its parent, so the panel takes the touch there.
    panel->reorderChild(child, -1);
    EXPECT_EQ(ui->widgetAt({100, 100}), panel);
    // Outside the panel's 400 by 400 nothing is found, and null is the answer.
    EXPECT_EQ(ui->widgetAt({1000, 600}), nullptr);
}

TEST_F(WidgetTouch, EachFingerGoesToItsOwnButton) {
    Events left, right;
    button({100, 100}, left);
    Button* r = button({400, 100}, right);
    touches().touchBegan(1, {100, 100});
    touches().touchBegan(2, {400, 100});
    EXPECT_TRUE(r->isHighlighted());
    // The fingers overlap in time: the second one lifts first and still gets its own Ended,
    // although the first finger is elsewhere by then.
    touches().touchMoved(1, {700, 500});  // the first finger slides off its button
    touches().touchEnded(2, {405, 100});
    touches().touchEnded(1, {700, 500});
    EXPECT_EQ(left, (Events{T::Began, T::Moved, T::Canceled}));
    EXPECT_EQ(right, (Events{T::Began, T::Ended}));
}

TEST_F(WidgetTouch, ASecondFingerOnAHeldButtonIsIgnored) {
    Events log;
    button({100, 100}, log);
    touches().touchBegan(1, {100, 100});
    // The first finger owns the button until it lifts. This one is dropped rather than queued, so
    // neither its start nor its end is heard.
    touches().touchBegan(2, {110, 100});
    touches().touchEnded(2, {110, 100});
    touches().touchEnded(1, {100, 100});
    EXPECT_EQ(log, (Events{T::Began, T::Ended}));
}

TEST_F(WidgetTouch, PressEffectGrowsTheButtonWhileHeldInsideAndShowsThePressedPicture) {
    Events log;
    Button* b = button({100, 100}, log);
    b->setPressedActionEnabled(true);
    b->setScale(0.5f);
    touches().touchBegan(1, {100, 100});
    // The growth is a tenth of the button's own scale: 0.5 x 1.1 is 0.55, not 0.6.
    EXPECT_FLOAT_EQ(b->getScaleX(), 0.55f);
    EXPECT_FLOAT_EQ(b->getScaleY(), 0.55f);
    EXPECT_EQ(b->getCurrentTexture(), "GUI/b_on.png");
    touches().touchMoved(1, {600, 600});
    // Off the button, the scale and picture return to normal although the touch still belongs to
    // it.
    EXPECT_FLOAT_EQ(b->getScaleX(), 0.5f);
    EXPECT_EQ(b->getCurrentTexture(), "GUI/b.png");
    touches().touchMoved(1, {101, 100});
    // Growing again starts from the original 0.5; built on the grown value it would drift to
    // 0.605.
    EXPECT_FLOAT_EQ(b->getScaleX(), 0.55f);
    touches().touchEnded(1, {101, 100});
    EXPECT_FLOAT_EQ(b->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(b->getScaleY(), 0.5f);

    // Being not bright and being disabled lead to the same picture, so brightness is restored
    // before the second is tried.
    b->setBright(false);
    EXPECT_EQ(b->getCurrentTexture(), "GUI/b_off.png");
    b->setBright(true);
    b->setEnabled(false);
    EXPECT_EQ(b->getCurrentTexture(), "GUI/b_off.png");
}

TEST_F(WidgetTouch, ButtonDisabledWhileHeldIsCanceledAtTheEnd) {
    Events log;
    Button* b = button({100, 100}, log);
    touches().touchBegan(1, {100, 100});
    b->setEnabled(false);
    touches().touchEnded(1, {100, 100});
    // Disabling does not cancel at once. It shows when the finger lifts, where Canceled replaces
    // the Ended that the place alone would give.
    EXPECT_EQ(log, (Events{T::Began, T::Canceled}));
}

TEST_F(WidgetTouch, WindowThatClosesItselfFromItsButtonIsReleasedSafely) {
    UILayer* window = UILayer::create();
    scene->addChild(window, 10);
    Button* close = Button::create("GUI/close.png");
    close->setContentSize({50, 50});
    close->setPosition(500, 300);
    int closed = 0;
    close->addTouchEventListener([&](Widget*, TouchEventType t) {
        // The listener hears Began as well; without this test the window would close on the press.
        if (t != T::Ended) return;
        ++closed;
        window->removeFromParent();  // the scene held the window's last reference
    });
    window->addWidget(close);
    // Without this frame the pool would still hold the window and button, and the removal in the
    // listener would not drop the last reference.
    step();  // the autorelease pool lets go of the window and its button
    touches().touchBegan(1, {500, 300});
    // The window loses its last owner inside the button's own listener, while the dispatch of this
    // touch is still under way.
    touches().touchEnded(1, {500, 300});
    EXPECT_EQ(closed, 1);
    step();
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only the layer of the fixture is left
}

TEST_F(WidgetTouch, TouchOfALayerThatLeftTheSceneEndsNowhere) {
    Events log;
    Button* b = button({100, 100}, log);
    touches().touchBegan(1, {100, 100});
    // Keeps the layer and its button alive after the removal, so that both can still be inspected.
    ui->retain();
    ui->removeFromParent();
    touches().touchEnded(1, {100, 100});
    // Neither Ended nor Canceled arrives, so code that reacts to a press cannot count on hearing
    // its end.
    EXPECT_EQ(log, Events{T::Began});
    // The hold is cleared all the same.
    EXPECT_FALSE(b->isHoldingTouch());
    // Balances the retain above; the layer is not used after this.
    ui->release();
}

TEST_F(WidgetTouch, OpacityAndColourCascadeToChildren) {
    Layout* panel = Layout::create();
    ui->addWidget(panel);
    Events log;
    Button* b = button({0, 0}, log, panel);
    b->setOpacity(128);
    b->setColor({200, 100, 255});
    // The parent changes after the child, so the child's displayed values must take in later
    // changes of the parent.
    panel->setOpacity(128);
    panel->setColor({255, 128, 0});
    // Integer arithmetic that drops the remainder: 16384 / 255 gives 64.
    EXPECT_EQ(b->getDisplayedOpacity(), 128 * 128 / 255);
    // Channel by channel: 200 stays, 100 becomes 50, and 255 times 0 gives 0. The child's own
    // colour is only scaled for display.
    EXPECT_EQ(b->getDisplayedColor(), (Color3B{200, 100 * 128 / 255, 0}));
}

class ScrollViewTouch : public WidgetTouch {
  protected:
    // A view of 200 x 100 at (100, 100) over content 200 x 300 that starts showing its top.
    void SetUp() override {
        // Runs first because it creates the layer that the view is added to.
        WidgetTouch::SetUp();
        view = ScrollView::create();
        view->setContentSize({200, 100});
        view->setPosition(100, 100);
        view->setInnerContainerSize({200, 300});
        ui->addWidget(view);
    }
    // Runs from -200, with the top of the content showing, to 0, with its bottom showing: the
    // view's height of 100 less the content's 300 gives the lower limit.
    float innerY() const { return view->getInnerContainer()->getPositionY(); }
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTouch, DraggingMovesTheContentWithinItsBounds) {
    EXPECT_FLOAT_EQ(innerY(), -200);  // the top of the content at the top of the view
    touches().touchBegan(1, {150, 150});
    touches().touchMoved(1, {160, 190});
    // The finger rose by 40, and the content follows it one to one.
    EXPECT_FLOAT_EQ(innerY(), -160);
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionX(), 0);  // vertical only
    touches().touchMoved(1, {160, 900});
    EXPECT_FLOAT_EQ(innerY(), 0);  // the bottom of the content reached the bottom of the view
    touches().touchMoved(1, {160, -900});
    // The drag goes far beyond the end, and the position stops at the limit instead of
    // overshooting.
    EXPECT_FLOAT_EQ(innerY(), -200);
    touches().touchEnded(1, {160, -900});
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(innerY(), 0);
    view->jumpToTop();
    EXPECT_FLOAT_EQ(innerY(), -200);
}

TEST_F(ScrollViewTouch, DragStartedOnAButtonScrollsAndCancelsTheButton) {
    Events log;
    // In content space near the top: shown at (200, 150) in the world.
    button({100, 250}, log, view);
    touches().touchBegan(1, {200, 150});
    touches().touchMoved(1, {200, 153});  // a wobble leaves the button its touch
    EXPECT_FLOAT_EQ(innerY(), -200);
    touches().touchMoved(1, {200, 180});
    // -200 + 30. The 3 points of the wobble are part of the drag, so the content lies under the
    // finger without a lag.
    EXPECT_FLOAT_EQ(innerY(), -170);  // the whole drag from where the finger went down
    touches().touchEnded(1, {200, 180});
    // The move that scrolls is not passed on to the button, so it hears one Moved. It then gets
    // Canceled although the finger lifts over it.
    EXPECT_EQ(log, (Events{T::Began, T::Moved, T::Canceled}));

    log.clear();
    touches().touchBegan(2, {200, 180});
    // The content has scrolled by 30, so the button is now shown at (200, 180). A shift of 3 and 4
    // is a distance of 5, still short of a drag.
    touches().touchMoved(2, {203, 184});
    touches().touchEnded(2, {203, 184});
    EXPECT_EQ(log, (Events{T::Began, T::Moved, T::Ended}));
}

TEST_F(ScrollViewTouch, ButtonScrolledOutOfTheViewCannotBeTouched) {
    Events log;
    button({100, 40}, log, view);  // near the bottom of the content: below the view at first
    // Works out to (200, -60): 100 for the view, less 200 for the content's offset, plus 40. The
    // view shows y 100 to 200 only.
    const Vec2 shown = view->getInnerContainer()->convertToWorldSpace({100, 40});
    touches().touchBegan(1, shown);
    touches().touchEnded(1, shown);
    // The point lies on the button, yet the view hides it there, so the touch must not reach it.
    EXPECT_EQ(log, Events{});
    view->jumpToBottom();
    // Worked out again because the content has moved: the offset is now 0, which puts the button
    // at y 140, inside the view.
    const Vec2 now = view->getInnerContainer()->convertToWorldSpace({100, 40});
    touches().touchBegan(1, now);
    touches().touchEnded(1, now);
    EXPECT_EQ(log, (Events{T::Began, T::Ended}));
}

}  // namespace

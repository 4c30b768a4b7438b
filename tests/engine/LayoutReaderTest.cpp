/*
 * Checks how JSON layouts turn into widget trees: a dialog from the data folder, a text that uses
 * many of the keys, and faulty input. LayoutReader hands back the root widget and fills an
 * optional Info and error text; the tests then reach the children by name through findWidget. A
 * layout loads whole or not at all: a fault deep in the tree still gives a null root, with a
 * one-line message that leads to the place. That wording is compared closely, so changing a
 * message means changing the table here.
 */
#include <string>

#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/FileUtils.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/LayoutReader.h"
#include "engine/ListView.h"
#include "engine/LoadingBar.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "engine/TextField.h"

using namespace engine;

namespace {

// Points the process-wide data root at the source tree's data folder for one test. The old root is
// put back before the base TearDown runs, so later tests don't read from the wrong folder.
class LayoutFiles : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedRoot = FileUtils::instance().getDataRoot();
        FileUtils::instance().setDataRoot(std::string(KV_SOURCE_DIR) + "/data");
    }
    void TearDown() override {
        FileUtils::instance().setDataRoot(savedRoot);
        EngineTest::TearDown();
    }
    std::string savedRoot;
};

// Takes the middle of the box in world coordinates, so the result doesn't depend on the widget's
// anchor point.
Vec2 worldCentre(const Widget* w) {
    const Rect r = w->worldBoundingBox();
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

// Boxes that share an edge still count as inside.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

TEST_F(LayoutFiles, BackKeyWindowHasTheWidgetsTheGameLooksFor) {
    // Starts non-empty, so the check below shows that a successful load clears it.
    std::string error = "untouched";
    LayoutReader::Info info;
    Widget* root = LayoutReader::widgetFromFile("GUI/TiShiWindowUI_1.ExportJson", &error, &info);
    ASSERT_NE(root, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(info.version, 1);
    EXPECT_EQ(info.designSize, Size(1136, 640));
    scene->addChild(root);

    // A full-screen root that takes the touches meant for the screen below.
    EXPECT_NE(dynamic_cast<Layout*>(root), nullptr);
    EXPECT_EQ(root->worldBoundingBox(), Rect(0, 0, 1136, 640));
    EXPECT_TRUE(root->isTouchEnabled());

    // The cast gives null if the widget is of another type, and also if the lookup itself gave
    // null, so one assert covers both. It ends the test before the pointer is used.
    auto* window = dynamic_cast<Layout*>(root->findWidget("Panel_TiShiWindow"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getParent(), root);
    EXPECT_EQ(window->getAnchorPoint(), Vec2(0.5f, 0.5f));  // scales in about its middle
    // Half the design size: 1136 / 2 = 568 and 640 / 2 = 320.
    EXPECT_EQ(worldCentre(window), Vec2(568, 320));

    auto* info_ = dynamic_cast<Text*>(root->findWidget("Label_Info"));
    ASSERT_NE(info_, nullptr);
    EXPECT_EQ(info_->getParent(), window);
    EXPECT_TRUE(info_->hasFixedArea());
    EXPECT_EQ(info_->getTextHorizontalAlignment(), Text::HAlignment::Center);
    EXPECT_EQ(info_->getTextVerticalAlignment(), Text::VAlignment::Center);
    EXPECT_TRUE(inside(info_->worldBoundingBox(), window->worldBoundingBox()));

    auto* cancel = dynamic_cast<Button*>(root->findWidget("Button_Cancel"));
    auto* confirm = dynamic_cast<Button*>(root->findWidget("Button_Confirm"));
    ASSERT_NE(cancel, nullptr);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(cancel->getNormalTexture(), "GUI/btn_cancel.png");
    EXPECT_EQ(confirm->getNormalTexture(), "GUI/btn_confirm.png");
    // A size above 0 is asked for as well, since an empty box could pass the check for lying
    // inside the window.
    for (Button* b : {cancel, confirm}) {
        EXPECT_EQ(b->getParent(), window);
        EXPECT_TRUE(b->isTouchEnabled());
        EXPECT_GT(b->getContentSize().width, 0);
        EXPECT_GT(b->getContentSize().height, 0);
        EXPECT_TRUE(inside(b->worldBoundingBox(), window->worldBoundingBox()));
    }
    // Cancel lies wholly to the left of Confirm with a gap between, so one touch point can't be in
    // both boxes.
    EXPECT_LT(cancel->worldBoundingBox().maxX(), confirm->worldBoundingBox().minX());

    // Scaled to 0 as the window starts, its buttons cover nothing.
    window->setScale(0);
    // The centre is worked out after scaling, so the point is where the shrunken button now lies,
    // and the miss comes from its lack of size rather than from aiming elsewhere.
    EXPECT_FALSE(cancel->hitTest(worldCentre(cancel)));
}

TEST_F(LayoutFiles, EveryWidgetTypeReadsItsKeys) {
    // The names given here are the ones looked up below. The comment key belongs to no widget and
    // has to be passed over without an error.
    const char* text = R"({
      "version": 1, "designSize": [960, 640], "atlases": ["GUI/Common0.plist"],
      "widget": {"type": "Layout", "name": "Root", "size": [960, 640], "backgroundColor": [0, 0, 0],
               "backgroundOpacity": 140, "clipping": true, "comment": "keys nobody knows are skipped",
        "children": [
          {"type": "Button", "name": "Btn", "tag": 7, "position": [10, 20], "size": [100, 40], "zOrder": 3,
           "normal": "n.png", "pressed": "p.png", "disabled": "d.png", "pressEffect": true,
           "titleText": "Go", "titleFontSize": 22, "titleColor": [1, 2, 3], "enabled": false},
          {"type": "Text", "name": "Txt", "text": "Hi", "font": "F", "fontSize": 30, "hAlign": "right",
           "vAlign": "bottom", "areaSize": [200, 50], "color": [255, 0, 0], "opacity": 128,
           "scale": [2, 3], "rotation": 90, "anchor": [0, 1], "visible": false},
          {"type": "TextAtlas", "name": "Num", "text": "42", "charMap": "num.png", "itemWidth": 10,
           "itemHeight": 14, "startChar": "."},
          {"type": "ImageView", "name": "Img", "picture": "i.png", "scale9": true, "touchEnabled": true},
          {"type": "ListView", "name": "List", "size": [100, 300], "itemsMargin": 4, "gravity": "start",
           "direction": "vertical",
           "children": [{"type": "Widget", "name": "Row0", "size": [50, 20]},
                        {"type": "Widget", "name": "Row1", "size": [50, 20]}]},
          {"type": "ScrollView", "name": "Scroll", "size": [100, 100], "innerSize": [100, 500],
           "direction": "both"},
          {"type": "Slider", "name": "Sld", "bar": "bar.png", "ballNormal": "ball.png", "percent": 30},
          {"type": "TextField", "name": "Fld", "placeholder": "name", "maxLength": 3, "password": true,
           "text": "abcdef"},
          {"type": "LoadingBar", "name": "Bar", "picture": "lb.png", "percent": 45, "direction": "right"}
        ]}
    })";
    std::string error;
    LayoutReader::Info info;
    Widget* root = LayoutReader::widgetFromJson(text, &error, &info, "kinds");
    ASSERT_NE(root, nullptr) << error;
    EXPECT_EQ(info.designSize, Size(960, 640));
    EXPECT_EQ(info.atlases, std::vector<std::string>{"GUI/Common0.plist"});

    auto* panel = dynamic_cast<Layout*>(root);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getBackGroundColorType(), Layout::BackGroundColorType::Solid);
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 140);
    EXPECT_TRUE(panel->isClippingEnabled());
    // Counts direct children only; the two rows belong to the list.
    EXPECT_EQ(panel->getChildrenCount(), 9u);

    auto* b = dynamic_cast<Button*>(root->findWidget("Btn"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getTag(), 7);
    EXPECT_EQ(b->getZOrder(), 3);
    // The box starts at 10 - 100 / 2 = -40 and 20 - 40 / 2 = 0.
    EXPECT_EQ(b->boundingBox(), Rect(-40, 0, 100, 40));  // centred on its position by default
    EXPECT_FALSE(b->isEnabled());
    // The layout disables the button, so it shows the disabled picture rather than the normal one.
    EXPECT_EQ(b->getCurrentTexture(), "d.png");
    EXPECT_TRUE(b->isPressedActionEnabled());
    EXPECT_EQ(b->getTitleText(), "Go");
    EXPECT_FLOAT_EQ(b->getTitleFontSize(), 22);
    EXPECT_EQ(b->getTitleColor(), (Color3B{1, 2, 3}));

    auto* t = dynamic_cast<Text*>(root->findWidget("Txt"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getString(), "Hi");
    EXPECT_EQ(t->getFontName(), "F");
    EXPECT_EQ(t->getTextHorizontalAlignment(), Text::HAlignment::Right);
    EXPECT_EQ(t->getTextVerticalAlignment(), Text::VAlignment::Bottom);
    EXPECT_EQ(t->getContentSize(), Size(200, 50));
    EXPECT_EQ(t->getColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(t->getOpacity(), 128);
    EXPECT_FLOAT_EQ(t->getScaleX(), 2);
    EXPECT_FLOAT_EQ(t->getScaleY(), 3);
    EXPECT_FLOAT_EQ(t->getRotation(), 90);
    EXPECT_EQ(t->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FALSE(t->isVisible());

    auto* num = dynamic_cast<TextAtlas*>(root->findWidget("Num"));
    ASSERT_NE(num, nullptr);
    EXPECT_EQ(num->getStartChar(), '.');
    // Two characters of 10 by 14 stand side by side.
    EXPECT_EQ(num->getContentSize(), Size(20, 14));

    auto* img = dynamic_cast<ImageView*>(root->findWidget("Img"));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->getTextureFile(), "i.png");
    EXPECT_TRUE(img->isScale9Enabled());
    EXPECT_TRUE(img->isTouchEnabled());

    auto* list = dynamic_cast<ListView*>(root->findWidget("List"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItemCount(), 2u);
    EXPECT_EQ(list->getItem(1)->getName(), "Row1");
    // Rows are laid from the top while y points up: 300 less the first row (20), the margin (4)
    // and half of this row (10) is 266. Gravity start puts the row at the left edge, so its centre
    // is at half of its width of 50.
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(25, 300 - 20 - 4 - 10));
    // The search by name also goes into the list and finds the very widget the list holds.
    EXPECT_EQ(root->findWidget("Row0"), list->getItem(0));

    auto* scroll = dynamic_cast<ScrollView*>(root->findWidget("Scroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getDirection(), ScrollView::Direction::Both);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(100, 500));
    // The layout gave this widget no clipping key; a scroll view clips without being told.
    EXPECT_TRUE(scroll->isClippingEnabled());

    auto* s = dynamic_cast<Slider*>(root->findWidget("Sld"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getPercent(), 30);
    EXPECT_EQ(s->getBallNormalTexture(), "ball.png");

    auto* f = dynamic_cast<TextField*>(root->findWidget("Fld"));
    ASSERT_NE(f, nullptr);
    // The limit of 3 cuts the text from the layout. The password setting changes what is
    // displayed, not the string.
    EXPECT_EQ(f->getString(), "abc");
    EXPECT_EQ(f->getDisplayedText(), "***");

    auto* bar = dynamic_cast<LoadingBar*>(root->findWidget("Bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 45);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::Right);
}

// Writes a valid layout with depth widgets inside one another. The innermost has an empty children
// array, so nested(1) is a root without children. Each widget needs one closing pair: the first is
// added on its own and the loop adds the other depth - 1, so depth must be at least 1.
std::string nested(int depth) {
    std::string s = R"({"version": 1, "widget": )";
    for (int i = 0; i < depth; ++i) s += R"({"type": "Widget", "children": [)";
    s += "]}";
    for (int i = 1; i < depth; ++i) s += "]}";
    return s + "}";
}

TEST_F(LayoutFiles, FaultyLayoutGivesNoWidgetAndOneLineNamingThePlace) {
    const std::string fine = R"({"version": 1, "widget": {"type": "Widget"}})";
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    // Syntax faults are placed by byte, counted from 1: the stray comma is byte 15, and a text cut
    // after 30 bytes fails at byte 31, just past its end. Faults of content are placed by path,
    // with list positions counted from 0, so children/1/type belongs to the second child. Of the
    // 100000 brackets, 256 are taken and the 257th is refused. The large tag is the highest
    // unsigned 64-bit number and must be refused, not cut down to fit.
    const Case cases[] = {
        {"empty", "", "bad.json: byte 1: "},
        {"not JSON", "hello", "bad.json: byte 1: "},
        {"truncated", fine.substr(0, 30), "bad.json: byte 31: "},
        {"stray comma", R"({"version": 1,, "widget": {}})", "bad.json: byte 15: "},
        {"broken UTF-8", "{\"version\": 1, \"widget\": {\"type\": \"\xff\"}}", "bad.json: byte 36: "},
        {"number too large", R"({"version": 1, "widget": {"type": "Widget", "rotation": 1e999}})",
         "bad.json: byte "},
        {"brackets a mile deep", std::string(100000, '['),
         "bad.json: byte 257: arrays and objects nested deeper"},
        {"top level an array", "[]", "bad.json: top level: expected an object"},
        {"no version", R"({"widget": {"type": "Widget"}})", "bad.json: top level: missing \"version\""},
        {"version as text", R"({"version": "1", "widget": {}})",
         "bad.json: /version: expected a whole number"},
        {"version from the future", R"({"version": 2, "widget": {}})",
         "bad.json: /version: unsupported version 2"},
        {"no widget", R"({"version": 1})", "bad.json: top level: missing \"widget\""},
        {"atlas not a name", R"({"version": 1, "atlases": ["a", 3], "widget": {}})",
         "bad.json: /atlases/1: expected a string"},
        {"root not an object", R"({"version": 1, "widget": 5})",
         "bad.json: /widget: expected a widget object"},
        {"no type", R"({"version": 1, "widget": {"name": "x"}})", "bad.json: /widget: missing \"type\""},
        {"unknown type",
         R"({"version": 1, "widget": {"type": "Layout", "children": [{"type": "Widget"}, {"type": "Buton"}]}})",
         "bad.json: /widget/children/1/type: unknown widget type \"Buton\""},
        {"children not a list", R"({"version": 1, "widget": {"type": "Layout", "children": {}}})",
         "bad.json: /widget/children: expected an array"},
        {"size as text", R"({"version": 1, "widget": {"type": "Widget", "size": "big"}})",
         "bad.json: /widget/size: expected an array of two numbers"},
        {"negative size", R"({"version": 1, "widget": {"type": "Widget", "size": [-1, 5]}})",
         "bad.json: /widget/size/0: expected a number of 0 or more"},
        {"position of three", R"({"version": 1, "widget": {"type": "Widget", "position": [1, 2, 3]}})",
         "bad.json: /widget/position: expected an array of two numbers"},
        {"visible as text",
         R"({"version": 1, "widget": {"type": "Layout", "children": [{"type": "Text", "visible": "yes"}]}})",
         "bad.json: /widget/children/0/visible: expected true or false"},
        {"fractional tag", R"({"version": 1, "widget": {"type": "Widget", "tag": 1.5}})",
         "bad.json: /widget/tag: expected a whole number"},
        {"tag beyond 32 bits", R"({"version": 1, "widget": {"type": "Widget", "tag": 18446744073709551615}})",
         "bad.json: /widget/tag: expected a whole number"},
        {"opacity over 255", R"({"version": 1, "widget": {"type": "Widget", "opacity": 300}})",
         "bad.json: /widget/opacity: expected a whole number from 0 to 255"},
        {"colour of two", R"({"version": 1, "widget": {"type": "Widget", "color": [1, 2]}})",
         "bad.json: /widget/color: expected an array of three"},
        {"unknown alignment", R"({"version": 1, "widget": {"type": "Text", "hAlign": "middle"}})",
         "bad.json: /widget/hAlign: expected one of \"left\", \"center\", \"right\""},
        {"scale as text", R"({"version": 1, "widget": {"type": "Widget", "scale": "x"}})",
         "bad.json: /widget/scale: expected a number or an array"},
        {"percent over 100", R"({"version": 1, "widget": {"type": "Slider", "percent": 101}})",
         "bad.json: /widget/percent: expected a whole number from 0 to 100"},
        {"start char of two", R"({"version": 1, "widget": {"type": "TextAtlas", "startChar": "01"}})",
         "bad.json: /widget/startChar: expected a string of one character"},
        {"list item not a widget", R"({"version": 1, "widget": {"type": "ListView", "children": [null]}})",
         "bad.json: /widget/children/0: expected a widget object"},
        {"widgets too deep", nested(65), "nested deeper than 64"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(LayoutReader::widgetFromJson(c.text, &error, nullptr, "bad.json"), nullptr) << c.what;
        // Searches the whole message rather than its start, because for widgets nested too deeply
        // the long path comes before the words looked for.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    }
    // The plain text loads, so the cases built like it fail for their faults and not for the frame
    // around them.
    EXPECT_NE(LayoutReader::widgetFromJson(fine), nullptr);
    // The last depth accepted. It opens 129 brackets, one for the top level and two for each
    // widget, which is well under 256, so the widget limit is tested and not the bracket limit.
    EXPECT_NE(LayoutReader::widgetFromJson(nested(64)), nullptr);

    // The path of a too-deep widget leads to it.
    std::string error;
    LayoutReader::widgetFromJson(nested(65), &error, nullptr, "deep.json");
    std::string path = "/widget";
    // The root is widget 1 and each step goes down by one, so 64 steps lead to widget 65, the
    // first one too deep.
    for (int i = 1; i < 65; ++i) path += "/children/0";
    EXPECT_EQ(error, "deep.json: " + path + ": widgets nested deeper than 64");
}

TEST_F(LayoutFiles, MissingFileIsNamedInTheError) {
    std::string error;
    EXPECT_EQ(LayoutReader::widgetFromFile("GUI/NoSuchWindow.ExportJson", &error), nullptr);
    // The message names the file as it was asked for, without the data root.
    EXPECT_EQ(error, "GUI/NoSuchWindow.ExportJson: cannot read the file");
}

}  // namespace

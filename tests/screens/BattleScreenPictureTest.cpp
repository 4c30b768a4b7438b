// Pictures of the battle screen checked by pixel values where the rules fix them: where a figure
// stands, which way it faces, which figure covers which, and how hidden and faded figures show.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

#include "BattleScreenFixture.h"
#include "app/KV_TextFactory.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "engine/sdl/OffscreenView.h"

namespace {

using battle::Placement;

// Pixels where two pictures differ.
struct Mask {
    int w = 0, h = 0;
    std::vector<bool> on;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[y * w + x]; }
    int count() const { return static_cast<int>(std::count(on.begin(), on.end(), true)); }
};

struct Picture {
    int w, h;
    std::vector<engine::Color4B> px;
    engine::Color4B at(int x, int y) const { return px[y * w + x]; }
};

class BattleScreenPictures : public BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        view = std::make_unique<engine::OffscreenView>(1136, 640);
    }
    Picture draw() {
        view->draw(*scene);
        Picture p{1136, 640, {}};
        p.px.reserve(1136 * 640);
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 1136; ++x) p.px.push_back(view->pixelAt(x, y));
        return p;
    }
    static Mask differ(const Picture& a, const Picture& b) {
        Mask m{a.w, a.h, std::vector<bool>(a.px.size())};
        for (std::size_t i = 0; i < a.px.size(); ++i)
            m.on[i] = a.px[i].r != b.px[i].r || a.px[i].g != b.px[i].g || a.px[i].b != b.px[i].b;
        return m;
    }
    // The picture point of a figure standing on cell (c, r): the display layer lies at the screen's
    // placement from the centre of the field panel, which covers the screen and is scaled about its
    // centre; a cell's point is (c x 34.3708, r x 59.26). Picture rows count from the top.
    static engine::Vec2 pictureOfCell(int column, int row) {
        const float s = CBattleLayer::FIELD_PANEL_SCALE;
        const float x = 568 + s * (CBattleLayer::DISPLAY_LAYER_X - 568 + column * 34.3708f);
        const float y = 320 + s * (CBattleLayer::DISPLAY_LAYER_Y - 320 + row * 59.26f);
        return {x, 640 - y};
    }
    static engine::Vec2 pictureOfCell(const GridCase* cell) {
        return pictureOfCell(cell->pos.x, cell->pos.y);
    }
    // A figure drawn alone: the picture with it against the picture with its armature taken out.
    Mask figureOf(KV_Actor* a) {
        const Picture with = draw();
        engine::Node* arm = a->view->GetValidArm();
        engine::RefPtr<engine::Node> keep(arm);
        engine::Node* parent = arm->getParent();
        const int z = arm->getZOrder();
        arm->removeFromParent(false);
        const Picture without = draw();
        parent->addChild(arm, z);
        return differ(with, without);
    }

    std::unique_ptr<engine::OffscreenView> view;
};

TEST_F(BattleScreenPictures, AFigureStandsOnItsCellAndTeamTwoFacesTheOtherWay) {
    auto mine = army({{1, 1, 2}});
    auto theirs = army({{1, 1, 2}});
    buildBattle(mine.get(), theirs.get());
    KV_Actor* one = actor(BattleGlobal::TEAM1);
    KV_Actor* two = actor(BattleGlobal::TEAM2);
    Mask m1 = figureOf(one), m2 = figureOf(two);
    ASSERT_GT(m1.count(), 100);
    const engine::Vec2 p1 = pictureOfCell(one->cell), p2 = pictureOfCell(two->cell);
    for (const auto& [m, p] : {std::pair{&m1, p1}, std::pair{&m2, p2}}) {
        int left = 10000, right = -1, bottom = -1;
        for (int y = 0; y < m->h; ++y)
            for (int x = 0; x < m->w; ++x)
                if (m->at(x, y))
                    left = std::min(left, x), right = std::max(right, x), bottom = std::max(bottom, y);
        // The figure spans its point and stands on it (a few pixels of feet and shadow below).
        EXPECT_LT(left, p.x);
        EXPECT_GT(right, p.x);
        EXPECT_NEAR(bottom, p.y, 6);
        EXPECT_GT(p.y - 30, 0);
    }
    // Team 2's figure is team 1's mirrored about its point.
    int mirrored = 0, straight = 0;
    for (int y = 0; y < m1.h; ++y)
        for (int x = 0; x < m1.w; ++x) {
            if (!m1.at(x, y)) continue;
            const int dx = x - static_cast<int>(std::lround(p1.x));
            const int y2 = y + static_cast<int>(std::lround(p2.y - p1.y));
            const int mx = static_cast<int>(std::lround(p2.x)) - dx;
            if (m2.at(mx, y2) || m2.at(mx - 1, y2) || m2.at(mx + 1, y2)) ++mirrored;
            const int sx = static_cast<int>(std::lround(p2.x)) + dx;
            if (m2.at(sx, y2) || m2.at(sx - 1, y2) || m2.at(sx + 1, y2)) ++straight;
        }
    EXPECT_GT(mirrored, m1.count() * 9 / 10);
    EXPECT_LT(straight, mirrored);
}

TEST_F(BattleScreenPictures, ALowerFigureCoversAHigherOne) {
    // Two different creatures, so that the covering one shows by its colours.
    auto mine = army({{1, 1, 2, battle::RECRUIT}, {1, 0, 2, 1002}});
    auto theirs = army({{1, 1, 2}});
    buildBattle(mine.get(), theirs.get());
    KV_Actor* low = actor(BattleGlobal::TEAM1, 0, 0);
    KV_Actor* high = actor(BattleGlobal::TEAM1, 0, 1);
    // Half a row further up and a little aside: the two figures overlap.
    const engine::Vec2 at = low->view->armPosition;
    high->view->SetPosition({at.x + 6, at.y + 20});
    low->SortOnAllY();
    // Each figure alone, the other hidden; then both.
    auto alone = [&](KV_Actor* shown, KV_Actor* hidden, Mask* mask) {
        hidden->view->SetVisible(false);
        *mask = figureOf(shown);
        Picture p = draw();
        hidden->view->SetVisible(true);
        return p;
    };
    Mask lowMask, highMask;
    const Picture lowOnly = alone(low, high, &lowMask);
    const Picture highOnly = alone(high, low, &highMask);
    const Picture both = draw();
    auto same = [](engine::Color4B a, engine::Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    int overlap = 0, lowShows = 0, highShows = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 1136; ++x) {
            // Inside the lower figure, away from the soft edges of its parts, where it is opaque.
            const bool inside = lowMask.at(x, y) && lowMask.at(x - 1, y) && lowMask.at(x + 1, y) &&
                                lowMask.at(x, y - 1) && lowMask.at(x, y + 1);
            if (!inside || !highMask.at(x, y)) continue;
            ++overlap;
            if (same(both.at(x, y), lowOnly.at(x, y))) ++lowShows;
            if (same(both.at(x, y), highOnly.at(x, y))) ++highShows;
        }
    // The parts' edges are soft: where two of the lower figure's parts meet, a little of what lies
    // behind blends through.
    ASSERT_GT(overlap, 50);
    EXPECT_GT(lowShows, overlap * 8 / 10);
    EXPECT_LT(highShows, overlap / 10);
}

TEST_F(BattleScreenPictures, AHiddenFigureIsNotDrawnAndAFadedOneBlends) {
    auto mine = army({{1, 1, 2}});
    auto theirs = army({{1, 1, 2}});
    buildBattle(mine.get(), theirs.get());
    KV_Actor* one = actor(BattleGlobal::TEAM1);
    const Picture shown = draw();
    const Mask figure = figureOf(one);
    ASSERT_GT(figure.count(), 100);
    engine::Node* arm = one->view->GetValidArm();
    engine::RefPtr<engine::Node> keep(arm);
    engine::Node* parent = arm->getParent();
    arm->removeFromParent(false);
    const Picture absent = draw();
    parent->addChild(arm);

    one->view->SetVisible(false);
    EXPECT_EQ(differ(draw(), absent).count(), 0);
    one->view->SetVisible(true);

    one->view->SetOpacity(128);
    const Picture faded = draw();
    // Each part of the figure is drawn at half opacity: the figure shows through everywhere, and
    // where one part alone covers the ground a pixel is the even blend of the two. (Where parts
    // overlap, the lower one shows through the upper.)
    int checked = 0, blended = 0, translucent = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 1136; ++x) {
            if (!figure.at(x, y) || !figure.at(x + 1, y) || !figure.at(x - 1, y) || !figure.at(x, y + 1) ||
                !figure.at(x, y - 1))
                continue;
            const engine::Color4B s = shown.at(x, y), b = absent.at(x, y), f = faded.at(x, y);
            ++checked;
            auto same = [](engine::Color4B a, engine::Color4B c) {
                return a.r == c.r && a.g == c.g && a.b == c.b;
            };
            if (!same(f, s) && !same(f, b)) ++translucent;
            auto even = [](int fv, int sv, int bv) {
                return std::abs(fv * 255 - (sv * 128 + bv * 127)) <= 3 * 255;
            };
            if (even(f.r, s.r, b.r) && even(f.g, s.g, b.g) && even(f.b, s.b, b.b)) ++blended;
        }
    ASSERT_GT(checked, 50);
    EXPECT_GT(translucent, checked * 9 / 10);
    EXPECT_GT(blended, checked / 3);
}

TEST_F(BattleScreenPictures, EachSideWearsItsColourWhereItsFiguresStand) {
    auto mine = army({{1, 0, 1}, {1, 1, 3}, {1, 2, 5}});
    auto theirs = army({{1, 0, 0}, {1, 1, 2}, {1, 2, 4}});
    buildBattle(mine.get(), theirs.get());
    step(1);  // the screen's frame dresses the sides
    const Picture marked = draw();
    for (KV_Actor* a : BattleGlobal::instance().actors) a->view->SetTeamColour(UnitView::TEAM_NONE);
    const Picture plain = draw();
    const Mask marks = differ(marked, plain);
    // Every changed pixel belongs to the figure standing nearest to it: its banner, sash or ring.
    struct Sum {
        long r = 0, g = 0, b = 0, n = 0;
    };
    std::map<KV_Actor*, Sum> byFigure;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 1136; ++x) {
            if (!marks.at(x, y)) continue;
            KV_Actor* nearest = nullptr;
            float best = 1e9f;
            for (KV_Actor* a : BattleGlobal::instance().actors) {
                const engine::Vec2 p = pictureOfCell(a->cell);
                const float dx = x - p.x, dy = y - (p.y - 25);
                if (std::fabs(dx) < 30 && dy > -62 && dy < 32 && dx * dx + dy * dy < best)
                    best = dx * dx + dy * dy, nearest = a;
            }
            ASSERT_NE(nearest, nullptr) << "a side's mark away from every figure at " << x << "," << y;
            Sum& s = byFigure[nearest];
            const engine::Color4B c = marked.at(x, y);
            s.r += c.r, s.g += c.g, s.b += c.b, s.n += 1;
        }
    ASSERT_EQ(byFigure.size(), 6u);
    for (const auto& [a, s] : byFigure) {
        ASSERT_GT(s.n, 40) << "too little of the side's colour on a figure";
        const double r = double(s.r) / s.n, g = double(s.g) / s.n, b = double(s.b) / s.n;
        if (a->team == BattleGlobal::TEAM1) {
            EXPECT_GT(b, r + 60) << "team 1 wears blue";
            EXPECT_GT(b, g + 20);
        } else {
            EXPECT_GT(r, b + 90) << "team 2 wears orange";
            EXPECT_GT(g, b + 20);
            EXPECT_GT(r, g + 40);
        }
    }
}

TEST_F(BattleScreenPictures, EveryGridRowStandsOnTheGroundOfEveryBackgroundAndTheFieldSpansTheScreen) {
    auto mine = army({{1, 0, 0}});
    auto theirs = army({{1, 0, 0}});
    buildBattle(mine.get(), theirs.get());
    KVUtils::batchNode->setVisible(false);  // the bare field
    // The outer columns reach past the screen's edges, and the rows lie between the top bar and the
    // data panel.
    EXPECT_LT(pictureOfCell(0, 0).x, 40);
    EXPECT_GT(pictureOfCell(45, 0).x, 1096);
    EXPECT_LT(pictureOfCell(0, 0).y, 640 - 192);  // the data panel's top
    EXPECT_GT(pictureOfCell(0, 5).y - 50, 52);    // the top bar's bottom, a figure's height higher
    auto median = [](std::vector<engine::Color4B> c) {
        auto channel = [&](auto get) {
            std::vector<int> v;
            for (const auto& p : c) v.push_back(get(p));
            std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
            return v[v.size() / 2];
        };
        return std::array<int, 3>{channel([](auto p) { return p.r; }), channel([](auto p) { return p.g; }),
                                  channel([](auto p) { return p.b; })};
    };
    auto distance = [](engine::Color4B p, std::array<int, 3> c) {
        return std::abs(p.r - c[0]) + std::abs(p.g - c[1]) + std::abs(p.b - c[2]);
    };
    for (int n = 1; n <= CBattleLayer::BACKGROUND_COUNT; ++n) {
        screen->background->loadTexture("misc/btlbg/b" + std::to_string(n) + ".png");
        const Picture p = draw();
        // The sky just under the top bar, and open ground between the data panel and the make-war button.
        std::vector<engine::Color4B> sky, ground;
        for (int x = 0; x < 1136; x += 3) sky.push_back(p.at(x, 58));
        for (int y = 440; y < 600; y += 3)
            for (int x = 866; x < 952; x += 3) ground.push_back(p.at(x, y));
        const auto skyColour = median(sky), groundColour = median(ground);
        for (int row = 0; row < 6; ++row)
            for (int column = 4; column <= 41; column += 3) {
                // The ground around the cell's point, not one tuft or stone of it.
                const engine::Vec2 at = pictureOfCell(column, row);
                std::vector<engine::Color4B> patch;
                for (int dy = -3; dy <= 0; ++dy)
                    for (int dx = -8; dx <= 8; ++dx)
                        patch.push_back(p.at(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy));
                const auto m = median(patch);
                const engine::Color4B c{static_cast<uint8_t>(m[0]), static_cast<uint8_t>(m[1]),
                                        static_cast<uint8_t>(m[2]), 255};
                EXPECT_LT(distance(c, groundColour), distance(c, skyColour))
                    << "background " << n << ": row " << row << " column " << column << " stands in the sky";
            }
    }
}

}  // namespace
namespace {

// The data panel of a touched figure: its numbers read as numbers, each beside its icon and its name.
TEST_F(BattleScreenPictures, TheDataPanelShowsNumbersAsWordsBesideTheirIconsAndNames) {
    auto mine = army({{1, 0, 1}});
    auto theirs = army({{1, 0, 0}});
    buildBattle(mine.get(), theirs.get());
    screen->ShowBattleUnitData(actor(BattleGlobal::TEAM1)->Unit());
    screen->bloodLabel->setString("110");
    step(1);
    const Picture p = draw();
    auto boxOf = [](engine::Node* n) {
        const engine::AffineTransform t = n->nodeToWorldTransform();
        const engine::Vec2 a = t.apply({0, 0}),
                           b = t.apply({n->getContentSize().width, n->getContentSize().height});
        return std::array<int, 4>{
            static_cast<int>(std::min(a.x, b.x)), 640 - static_cast<int>(std::max(a.y, b.y)),
            static_cast<int>(std::max(a.x, b.x)), 640 - static_cast<int>(std::min(a.y, b.y))};
    };
    // The glyphs' ink: bright columns of the label's box. No gap inside the number is wider than the
    // space between two letters.
    const auto box = boxOf(screen->bloodLabel);
    ASSERT_GT(box[2] - box[0], 30);
    std::vector<bool> inked;
    for (int x = box[0]; x < box[2]; ++x) {
        bool any = false;
        for (int y = box[1]; y < box[3]; ++y) {
            const engine::Color4B c = p.at(x, y);
            any = any || (c.r > 200 && c.g > 160);
        }
        inked.push_back(any);
    }
    const auto first = std::find(inked.begin(), inked.end(), true);
    const auto last = std::find(inked.rbegin(), inked.rend(), true).base();
    ASSERT_LT(first, last);
    int gap = 0, widest = 0;
    for (auto it = first; it != last; ++it) {
        gap = *it ? 0 : gap + 1;
        widest = std::max(widest, gap);
    }
    EXPECT_LE(widest, 6) << "\"110\" falls apart into separate numbers";
    EXPECT_GT(last - first, 26) << "three glyphs";
    // Each value has its icon on its left and its name, in the player's language, on its right.
    const struct {
        const char* icon;
        engine::TextAtlas* value;
        const char* name;
        const char* textId;
    } rows[] = {{"Image_Icon_Cooling", screen->coolingLabel, "Label_CoolingName", "ID_BTL_LABEL_COOLING"},
                {"Image_Icon_Range", screen->rangeLabel, "Label_RangeName", "ID_BTL_LABEL_RANGE"},
                {"Image_Icon_Blood", screen->bloodLabel, "Label_BloodName", "ID_BTL_LABEL_BLOOD"},
                {"Image_Icon_Points", screen->usedPointsLabel, "Label_PointsName", "ID_BTL_LABEL_POINTS"}};
    engine::UILayer* layer = screen->GetBtlUILayerMain();
    for (const auto& r : rows) {
        engine::Widget* icon = layer->getWidgetByName(r.icon);
        auto* name = dynamic_cast<engine::Text*>(layer->getWidgetByName(r.name));
        ASSERT_TRUE(icon && name && r.value) << r.name;
        EXPECT_EQ(name->getString(), KV_TextFactory::GetMsg(r.textId));
        EXPECT_NE(name->getString(), r.textId);
        const auto i = boxOf(icon), v = boxOf(r.value), n = boxOf(name);
        EXPECT_LE(i[2], v[0] + 2) << r.icon;
        EXPECT_GT(n[0], v[0] + 40) << r.name;  // room for four digits
        EXPECT_NEAR((i[1] + i[3]) / 2, (v[1] + v[3]) / 2, 2) << r.icon;
        EXPECT_NEAR((n[1] + n[3]) / 2, (v[1] + v[3]) / 2, 3) << r.name;
    }
}

}  // namespace

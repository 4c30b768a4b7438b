// Pictures of the battle screen checked by pixel values where the rules fix them: where a figure
// stands, which way it faces, which figure covers which, and how hidden and faded figures show.
#include <cmath>
#include <cstdlib>
#include <memory>

#include "BattleScreenFixture.h"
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
    // The picture point of a figure standing on cell (c, r): the display layer lies at
    // (-205.0396, 189.63199) from the centre of the field panel, which covers the screen and is
    // scaled by 0.77 about its centre; a cell's point is (c x 34.3708, r x 59.26). Picture rows
    // count from the top.
    static engine::Vec2 pictureOfCell(const GridCase* cell) {
        const float x = 568 + 0.77f * (-205.0396f - 568 + cell->pos.x * 34.3708f);
        const float y = 320 + 0.77f * (189.63199f - 320 + cell->pos.y * 59.26f);
        return {x, 640 - y};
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
            if (!lowMask.at(x, y) || !highMask.at(x, y)) continue;
            ++overlap;
            if (same(both.at(x, y), lowOnly.at(x, y))) ++lowShows;
            if (same(both.at(x, y), highOnly.at(x, y))) ++highShows;
        }
    ASSERT_GT(overlap, 50);
    EXPECT_EQ(lowShows, overlap);
    EXPECT_LT(highShows, overlap / 2);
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

}  // namespace

// A phase of the battle walks the squads or actors present when it starts, whatever it drops or
// adds on the way, and may start another walk of the same kind from inside its own.
#include "battle/PresentWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Ref.h"

namespace {

struct Piece : engine::Ref {
    Piece(std::string name, std::vector<std::string>* gone) : name(std::move(name)), gone(gone) {}
    ~Piece() override { gone->push_back(name); }
    std::string name;
    std::vector<std::string>* gone;
};

using List = std::vector<engine::RefPtr<Piece>>;

TEST(PresentWalk, WalksThosePresentAtTheStartAndKeepsTheDroppedAliveUntilTheEnd) {
    std::vector<std::string> gone;
    List list;
    for (const char* n : {"a", "b", "c"}) list.push_back(engine::adopt(new Piece(n, &gone)));
    std::vector<std::string> seen;
    walkPresent(list, [&](Piece& p) {
        seen.push_back(p.name);
        if (p.name == "a") {
            list.clear();  // every piece dropped, a new one comes
            list.push_back(engine::adopt(new Piece("d", &gone)));
        }
        EXPECT_TRUE(gone.empty()) << "nothing goes during the walk";
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(gone, (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front()->name, "d");
}

TEST(PresentWalk, AWalkInsideAWalkHasItsOwnList) {
    std::vector<std::string> gone;
    List outer, inner;
    for (const char* n : {"a", "b"}) outer.push_back(engine::adopt(new Piece(n, &gone)));
    for (const char* n : {"x", "y"}) inner.push_back(engine::adopt(new Piece(n, &gone)));
    std::string order;
    for (int round = 0; round < 2; ++round)  // the second round takes the lists kept by the first
        walkPresent(outer, [&](Piece& p) {
            order += p.name;
            walkPresent(inner, [&](Piece& q) { order += q.name; });
        });
    EXPECT_EQ(order, "axybxyaxybxy");
    EXPECT_TRUE(gone.empty());
}

}  // namespace

#pragma once
// The team numbers as bit masks, and their names as text (event and item teams share the masks
// with the two fighting sides).
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"

class TeamFactory : public engine::Ref {
public:
    static constexpr int ALLY1_TEAM = 1;
    static constexpr int ENEMY1_TEAM = 2;
    static constexpr int ALL_PERSO_TEAM = 3;
    static constexpr int ALLY_EVENT_TEAM = 4;
    static constexpr int NB_TEAM = 6;
    static constexpr int ENEMY_EVENT_TEAM = 8;
    static constexpr int ALLY_ITEM_TEAM = 16;
    static constexpr int ENEMY_ITEM_TEAM = 32;
    static constexpr int ALL_ITEM_TEAM = 48;
    static constexpr int ALL_TEAM = 63;

    TeamFactory();

    // The constant's own name, or "NULL" for a number no constant has.
    std::string GetTeamNameById(int id) const;
    // The constant of that name, or -1.
    int GetTeamNumberByName(const std::string& name) const;

private:
    std::vector<std::pair<int, std::string>> names;
};

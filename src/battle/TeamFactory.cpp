/*
 * Translates team numbers to constant names and back by searching one table filled in the
 * constructor. Numbers are matched whole, not bit by bit: 3 gives "ALL_PERSO_TEAM", while 5, which
 * combines masks 1 and 4, gives "NULL".
 */
#include "battle/TeamFactory.h"

TeamFactory::TeamFactory()
    : names{{ALLY1_TEAM, "ALLY1_TEAM"},
            {ENEMY1_TEAM, "ENEMY1_TEAM"},
            {ALL_PERSO_TEAM, "ALL_PERSO_TEAM"},
            {ALLY_EVENT_TEAM, "ALLY_EVENT_TEAM"},
            {NB_TEAM, "NB_TEAM"},
            {ENEMY_EVENT_TEAM, "ENEMY_EVENT_TEAM"},
            {ALLY_ITEM_TEAM, "ALLY_ITEM_TEAM"},
            {ENEMY_ITEM_TEAM, "ENEMY_ITEM_TEAM"},
            {ALL_ITEM_TEAM, "ALL_ITEM_TEAM"},
            {ALL_TEAM, "ALL_TEAM"}} {}

std::string TeamFactory::GetTeamNameById(int id) const {
    for (const auto& [number, name] : names)
        if (number == id) return name;
    return "NULL";
}

int TeamFactory::GetTeamNumberByName(const std::string& name) const {
    for (const auto& [number, text] : names)
        if (text == name) return number;
    return -1;
}

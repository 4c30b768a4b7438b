#pragma once
// What the logged-in player holds as the game knows it, for a script's effect to be checked from
// outside: the campaign progress of both lines and the size of the equipment collection.
#include <nlohmann/json.hpp>

// {"main": {"chapter", "stage", "cleared", "clearedByChapter"}, "branch": {...}, "mainLineSelected"};
// null before the first login.
nlohmann::json campaignState();
// {"kinds": pieces of different definitions owned, "pieces": all pieces owned}; null before login.
nlohmann::json collectionState();

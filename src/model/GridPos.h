#pragma once
// A grid coordinate: a battlefield cell (column, row), or a unit's place in its squad's 3 x 6 block.
// Copied by value; its text form is "x[GP]y".
#include <string>

#include "engine/Ref.h"

class GridPos : public engine::Ref {
public:
    static inline const std::string SEPARATOR = "[GP]";

    GridPos(int x = 0, int y = 0) : x(x), y(y) {}
    // A copy is a new object with its own reference count; only the coordinates travel.
    GridPos(const GridPos& other) : Ref(), x(other.x), y(other.y) {}
    GridPos& operator=(const GridPos& other) {
        x = other.x;
        y = other.y;
        return *this;
    }
    bool operator==(const GridPos& other) const { return x == other.x && y == other.y; }

    std::string Encode() const;
    // Reads the first piece into x and the second into y; a missing piece reads 0.
    void Decode(const std::string& text);

    int x;
    int y;
};

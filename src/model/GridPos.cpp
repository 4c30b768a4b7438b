/*
 * Writes a grid position as text and reads it back, column first: (3, 4) becomes 3[GP]4.
 */
#include "model/GridPos.h"

#include <vector>

#include "definitions/DefinitionText.h"

std::string GridPos::Encode() const {
    return std::to_string(x) + SEPARATOR + std::to_string(y);
}

void GridPos::Decode(const std::string& text) {
    std::vector<std::string> pieces;
    split(text, SEPARATOR, pieces);
    x = _ToInt(pieceAt(pieces, 0));
    y = _ToInt(pieceAt(pieces, 1));
}

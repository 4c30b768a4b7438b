#pragma once
// The attack and resistance panels every equipment screen shows: the non-zero values of a unit or a
// piece, each beside its attribute icon, in up to two columns of five.
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Widget;
}

namespace KVUtils {

inline constexpr int PROPERTY_COUNT = 10;  // slash to holy
inline constexpr int PROPERTY_ROWS = 5;    // entries in one column
inline constexpr float PROPERTY_MARGIN = 12.4446f;
inline constexpr float PROPERTY_LABEL_X = 56.8896f;
inline constexpr float PROPERTY_FONT_SIZE = 16;
inline const std::string PROPERTY_FONT = "微软雅黑";
inline constexpr engine::Color3B PROPERTY_GAIN_COLOR{255, 210, 140};
inline constexpr engine::Color3B PROPERTY_LOSS_COLOR{205, 9, 7};

// The icon of the attribute at position index (0 slash .. 9 holy), the same for attacks and
// resistances.
std::string PropertyIconName(int index);

// Empties panel, then adds one icon and one label per non-zero value, in order. values may be null
// (an absent stat list): the panel is left empty.
void SetupPropertyPanel(engine::Widget* panel, const int* values);

}  // namespace KVUtils

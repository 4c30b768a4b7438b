#pragma once
// Loads a layout of GUI/ for a screen together with the sprite sheets its pictures come from.
#include <string>

namespace engine {
class Widget;
}

class ScreenLayout {
public:
    // The root widget of "GUI/<name>", or null (the reader has said why on standard error).
    static engine::Widget* load(const std::string& name);
};

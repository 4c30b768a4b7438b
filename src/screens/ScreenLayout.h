#pragma once
// Loading a screen's layout the way every campaign and result screen does: the file under "GUI/",
// its sprite sheets put into the frame cache, and a layout that cannot be read said once on
// standard error (the screen then shows without it).
#include <string>

namespace engine {
class Widget;
}

class ScreenLayout {
public:
    // The root widget (autoreleased), or null.
    static engine::Widget* load(const std::string& name);
    // The same from the layout's text already read (list items built many times from one file).
    static engine::Widget* fromText(const std::string& name, const std::string& text);
    // The text of a layout, or empty (said once) when it cannot be read.
    static std::string read(const std::string& name);
    // The text label (or number label) of that name under root shows text; a label with a fixed
    // area gets the text wrapped at the area's width. Nothing happens without such a widget.
    static void setText(engine::Widget* root, const std::string& name, const std::string& text);
    // The same with the localised text of a text id.
    static void setTextOf(engine::Widget* root, const std::string& name, const std::string& textId);
    // The text broken into lines no wider than width at that font size (its own line breaks kept).
    static std::string wrap(const std::string& text, float fontSize, float width);
};

#pragma once
// What the arena, friend, mail, shop, gift and event screens do alike with their layouts: load
// one with its picture sheets, show the captions a layout names by text id in the player's
// language, take a fresh copy of a list-line template, and fill labels by widget name.
#include <functional>
#include <string>

#include "engine/PlistValue.h"
#include "engine/Widget.h"

namespace engine {
class UILayer;
}

class SocialWidgets {
public:
    using Tap = std::function<void(engine::Widget* sender)>;

    // The layout's root, added to layer (when given), its sheets loaded and its captions shown
    // in the player's language; null when the layout is broken.
    static engine::Widget* loadLayout(engine::UILayer* layer, const std::string& file);
    // Loads the picture sheets a layout file names (for windows that read their layout themselves).
    static void loadSheets(const std::string& file);
    // A new copy of the widget named name in the layout file, detached and autoreleased; null
    // when there is none.
    static engine::Widget* cloneTemplate(const std::string& file, const std::string& name);
    // Every text and button title of the tree that is a text id ("ID_...") becomes its text.
    static void localise(engine::Node* root);

    // A text or number label found by name below root shows text; nothing when there is none.
    static void setText(engine::Widget* root, const std::string& name, const std::string& text);
    static void setNumber(engine::Widget* root, const std::string& name, long long number);
    static void setVisible(engine::Widget* root, const std::string& name, bool visible);
    // A picture or button found by name shows this picture (all three looks of a button).
    static void setPicture(engine::Widget* root, const std::string& name, const std::string& picture);
    // A number of a server answer: the text's integer reading (0 when absent or not a number).
    static int number(const engine::PlistValue& answer, const std::string& key);

    // The widget's handler for a tap ending on it, after the confirmation sound.
    static void onTap(engine::Widget* widget, Tap tap);
    // The same, found by name below root; returns the widget.
    static engine::Widget* onTap(engine::Widget* root, const std::string& name, Tap tap);
};

#pragma once
// The small chooser of six pictures that drops down under a button: the army choice of the army
// editor and the type and rarity filters of the equipment lists. The owner hears every touch event
// of an entry and acts on the end of the touch, reading the chosen index from the button's tag; a
// touch beside the list closes it without a choice.
#include <array>
#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/UILayer.h"

namespace engine {
class Widget;
}

class DropDownBoxLayer : public engine::UILayer {
public:
    using Handler = std::function<void(engine::Widget* button, engine::TouchEventType type)>;
    enum Kind { KIND_ARMIES = 0, KIND_TYPES = 1, KIND_RARITIES = 2 };
    static constexpr int ENTRY_COUNT = 6;
    static constexpr float OPEN_SECONDS = 0.2f;
    static constexpr float FRAME_GAP = 10;
    static constexpr int Z_ORDER = 4000;

    // owner is the node the handler belongs to; it outlives the list (the list is its child).
    static DropDownBoxLayer* create(engine::Node* owner, Handler handler);

    // The type (types) or rarity filter of an equipment list, dropped down under its button on
    // owner: the chosen entry's picture goes on the button and choose hears the filter's value.
    static DropDownBoxLayer* openFilter(engine::Node* owner, engine::Widget* button, bool types,
                                        std::function<void(int value)> choose);

    // The point, in world space, below which the list opens, and the kind of list.
    void ExternalSetData(engine::Vec2 point, int kind);
    void SetupList(const std::array<std::string, ENTRY_COUNT>& images);

    void onEnter() override;
    void close();
    bool isClosing() const { return closing; }
    int getKind() const { return kind; }
    engine::Widget* getEntryButton(int i) const;

protected:
    DropDownBoxLayer() = default;
    bool initWith(engine::Node* owner, Handler handler);

private:
    void onBackground(engine::Widget* sender, engine::TouchEventType type);
    void onEntry(engine::Widget* sender, engine::TouchEventType type);

    engine::Node* owner = nullptr;
    Handler handler;
    engine::Vec2 point;
    int kind = KIND_ARMIES;
    engine::Size frameSize;
    engine::Widget* frame = nullptr;
    std::array<engine::Widget*, ENTRY_COUNT> entries{};
    bool closing = false;
};

#pragma once
// The layer that holds a screen's widget roots (usually one loaded layout). It takes touches from
// the touch dispatcher and hands each finger to the top-most widget under it, in reverse drawing
// order: higher z-order first, among equals the later added first, children above their parent
// unless their z-order is negative. A finger that hits no widget passes on to the layers below.
// Each finger goes to its own widget; a widget holds one finger at a time.
#include <map>
#include <string>

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Widget.h"

namespace engine {

class UILayer : public Layer {
  public:
    static UILayer* create();

    void addWidget(Widget* widget);
    void removeWidget(Widget* widget);
    // Searches every root, in the order they were added.
    Widget* getWidgetByName(const std::string& name) const;
    // The widget a finger put down at this world point would press, or null.
    Widget* widgetAt(Vec2 worldPoint) const;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onExit() override;

  protected:
    UILayer() = default;
    bool init() override;

  private:
    std::map<int, RefPtr<Widget>> held_;
};

}  // namespace engine

#include "engine/Layout.h"

namespace engine {

Layout* Layout::create() {
    return createWith(new Layout());
}

bool Layout::init() {
    if (!Widget::init()) return false;
    // Panels are placed by their lower-left corner.
    setAnchorPoint({0, 0});
    return true;
}

}  // namespace engine

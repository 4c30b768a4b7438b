/*
 * Builds picture widgets, handing the picture name to loadTexture once creation has succeeded.
 */
#include "engine/ImageView.h"

namespace engine {

ImageView* ImageView::create() {
    return createWith(new ImageView());
}

ImageView* ImageView::create(const std::string& picture) {
    ImageView* v = create();
    if (v) v->loadTexture(picture);
    return v;
}

}  // namespace engine

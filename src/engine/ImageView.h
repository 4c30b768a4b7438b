#pragma once
// A picture of a layout, by name; a nine-slice picture stretches to the widget's size instead of
// scaling.
#include <string>

#include "engine/Widget.h"

namespace engine {

class ImageView : public Widget {
  public:
    static ImageView* create();
    static ImageView* create(const std::string& picture);

    void loadTexture(const std::string& picture) { picture_ = picture; }
    const std::string& getTextureFile() const { return picture_; }
    void setScale9Enabled(bool on) { scale9_ = on; }
    bool isScale9Enabled() const { return scale9_; }

  protected:
    ImageView() = default;

  private:
    std::string picture_;
    bool scale9_ = false;
};

}  // namespace engine

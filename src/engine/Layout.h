#pragma once
// A panel: a rectangle that holds widgets at the positions they were given, with an optional
// background colour or picture; a clipping panel hides (and keeps touches from) whatever of its
// children lies outside it.
#include <string>

#include "engine/Widget.h"

namespace engine {

class Layout : public Widget {
  public:
    enum class BackGroundColorType { None, Solid };

    static Layout* create();

    void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(Color3B color) { bgColor_ = color; }
    Color3B getBackGroundColor() const { return bgColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { bgOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }
    void setBackGroundImage(const std::string& picture) { bgImage_ = picture; }
    const std::string& getBackGroundImage() const { return bgImage_; }
    void setBackGroundImageScale9Enabled(bool on) { bgScale9_ = on; }
    bool isBackGroundImageScale9Enabled() const { return bgScale9_; }
    virtual void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }

  protected:
    Layout() = default;
    bool init() override;

  private:
    BackGroundColorType colorType_ = BackGroundColorType::None;
    Color3B bgColor_;
    uint8_t bgOpacity_ = 255;
    std::string bgImage_;
    bool bgScale9_ = false;
    bool clipping_ = false;
};

}  // namespace engine

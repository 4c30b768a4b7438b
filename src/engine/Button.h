#pragma once
// A push button: three pictures (normal, pressed, disabled), an optional title, and a press effect
// that grows it to 1.1 times its size while a finger holds it down inside it.
#include <string>

#include "engine/Widget.h"

namespace engine {

class Button : public Widget {
  public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& name) { normal_ = name; }
    void loadTexturePressed(const std::string& name) { pressed_ = name; }
    void loadTextureDisabled(const std::string& name) { disabled_ = name; }
    const std::string& getNormalTexture() const { return normal_; }
    const std::string& getPressedTexture() const { return pressed_; }
    const std::string& getDisabledTexture() const { return disabled_; }
    // The picture shown now: disabled when dimmed or disabled, pressed while held inside, else
    // normal; a look without a picture of its own shows the normal one.
    const std::string& getCurrentTexture() const;

    void setScale9Enabled(bool on) { scale9_ = on; }
    bool isScale9Enabled() const { return scale9_; }

    void setPressedActionEnabled(bool on) { pressEffect_ = on; }
    bool isPressedActionEnabled() const { return pressEffect_; }

    void setTitleText(const std::string& text) { titleText_ = text; }
    const std::string& getTitleText() const { return titleText_; }
    void setTitleFontName(const std::string& font) { titleFont_ = font; }
    const std::string& getTitleFontName() const { return titleFont_; }
    void setTitleFontSize(float size) { titleFontSize_ = size; }
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(Color3B color) { titleColor_ = color; }
    Color3B getTitleColor() const { return titleColor_; }

    static constexpr float kPressedScale = 1.1f;

  protected:
    Button() = default;
    bool init() override;
    void onHighlightChanged(bool highlighted) override;

  private:
    std::string normal_, pressed_, disabled_;
    bool scale9_ = false;
    bool pressEffect_ = false;
    bool scaledUp_ = false;
    float restScaleX_ = 1, restScaleY_ = 1;
    std::string titleText_;
    std::string titleFont_;
    float titleFontSize_ = 14;
    Color3B titleColor_;
};

}  // namespace engine

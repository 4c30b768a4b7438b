#pragma once
// A one-line text input. Typing arrives through insertText / deleteBackward (the device keyboard);
// a tap on the field attaches the keyboard. A maximum length counts characters, not bytes. In
// password mode the field shows one '*' per character while getString still gives the real text.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Widget.h"

namespace engine {

class TextField : public Widget {
  public:
    enum class EventType { AttachWithIme, DetachWithIme, InsertText, DeleteBackward };
    using EventListener = std::function<void(TextField* sender, EventType type)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);

    // Cut to the maximum length; reports nothing.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // What the field shows: the placeholder while empty, stars in password mode, else the text.
    std::string getDisplayedText() const;
    std::size_t getCharacterCount() const;

    void setPlaceHolder(const std::string& text) { placeholder_ = text; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFontName(const std::string& font) { fontName_ = font; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size) { fontSize_ = size; }
    float getFontSize() const { return fontSize_; }
    // 0: no limit.
    void setMaxLength(std::size_t characters);
    std::size_t getMaxLength() const { return maxLength_; }
    bool isMaxLengthEnabled() const { return maxLength_ > 0; }
    void setPasswordEnabled(bool on) { password_ = on; }
    bool isPasswordEnabled() const { return password_; }

    // Keyboard input. A line break ends the editing; characters past the maximum length are dropped.
    void insertText(std::string_view text);
    void deleteBackward();
    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return attached_; }

    void addEventListener(EventListener listener) { listener_ = std::move(listener); }

  protected:
    TextField() = default;
    bool init() override;
    void onTouchEndedAt(Vec2 worldPoint, bool inside) override;

  private:
    void report(EventType type);

    std::string text_;
    std::string placeholder_;
    std::string fontName_;
    float fontSize_ = 20;
    std::size_t maxLength_ = 0;
    bool password_ = false;
    bool attached_ = false;
    EventListener listener_;
};

}  // namespace engine

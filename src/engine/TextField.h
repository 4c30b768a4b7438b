#pragma once
// A one-line text input. Typing arrives through insertText / deleteBackward and the caret moves
// (the device keyboard); an input method's text being composed (Chinese pinyin) is shown at the
// caret until it is committed through insertText. A tap on the field attaches the keyboard; one
// field holds it at a time. A maximum length counts characters, not bytes. In password mode the
// field shows one '*' per character while getString still gives the real text.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Widget.h"

namespace engine {

class TextField : public Widget {
  public:
    enum class EventType { AttachWithIme, DetachWithIme, InsertText, DeleteBackward };
    using EventListener = std::function<void(TextField* sender, EventType type)>;
    // Hears which field holds the keyboard: the field on attach, null on detach. The window back
    // end uses it to open and close the system's text input where the field stands.
    using KeyboardHandler = std::function<void(TextField* attached)>;

    // What the field shows, cut at the caret; the composition goes between the two halves.
    struct Shown {
        std::string beforeCaret, composition, afterCaret;
        bool placeholder = false;  // the placeholder is shown: the field is empty
    };

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);

    // Cut to the maximum length; the caret goes to the end; reports nothing.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // What the field shows: the placeholder while empty, stars in password mode, else the text.
    std::string getDisplayedText() const;
    Shown getShown() const;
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

    // Keyboard input at the caret. A line break ends the editing; control characters are dropped;
    // characters past the maximum length are dropped.
    void insertText(std::string_view text);
    // The first line of a pasted text, without ending the editing.
    void paste(std::string_view text);
    void deleteBackward();
    void deleteForward();
    // The caret, in characters from the start.
    std::size_t getCaretPosition() const;
    void setCaretPosition(std::size_t characters);
    void moveCaretLeft();
    void moveCaretRight();
    // The input method's text being composed; empty when it is committed or given up.
    void setComposition(std::string_view text);
    const std::string& getComposition() const { return composition_; }

    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return attached_; }
    // The field holding the keyboard, or null.
    static TextField* getAttached();
    static void setKeyboardHandler(KeyboardHandler handler);

    void addEventListener(EventListener listener) { listener_ = std::move(listener); }

    void onExit() override;
    ~TextField() override;

  protected:
    TextField() = default;
    bool init() override;
    void onTouchEndedAt(Vec2 worldPoint, bool inside) override;

  private:
    void report(EventType type);
    // The typed text, cut at the first line break, without control characters and to the room left.
    std::string fitting(std::string_view text) const;
    std::string masked(const std::string& text) const;

    std::string text_;
    std::size_t caret_ = 0;  // a byte offset at a character boundary of text_
    std::string composition_;
    std::string placeholder_;
    std::string fontName_;
    float fontSize_ = 20;
    std::size_t maxLength_ = 0;
    bool password_ = false;
    bool attached_ = false;
    EventListener listener_;
};

}  // namespace engine

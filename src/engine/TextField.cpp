/*
 * Edits UTF-8 text with a caret, a length limit and an unfinished composition kept apart from the
 * text. Limits and caret positions are given in characters, while caret_ is a byte offset into
 * text_, so the helpers at the top translate between the two. Typed text passes through fitting
 * before insertText puts it in at the caret and reports it. A tap attaches the field to the
 * keyboard, which one field holds at a time, noted in attachedField; the keyboard handler, if set,
 * is told when the holder changes.
 */
#include "engine/TextField.h"

#include "engine/RefPtr.h"

namespace engine {

namespace {

// A character is a lead byte with its continuation bytes (at most four bytes in all); a stray
// continuation byte counts as a character of its own, so broken text is never split mid-way.
std::size_t nextCharacter(std::string_view s, std::size_t i) {
    // For "é" (bytes C3 A9) at 0 this gives 2. The result is always past i, so loops over it end.
    std::size_t j = i + 1;
    while (j < s.size() && j - i < 4 && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
    return j;
}

std::size_t countCharacters(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i = nextCharacter(s, i)) ++n;
    return n;
}

// The byte length of the first `characters` characters of s.
std::size_t prefixBytes(std::string_view s, std::size_t characters) {
    std::size_t i = 0;
    for (std::size_t n = 0; i < s.size() && n < characters; ++n) i = nextCharacter(s, i);
    return i;
}

// The start of the character that ends at byte `end`.
std::size_t previousCharacter(std::string_view s, std::size_t end) {
    // Walks from the front to find the same character starts as nextCharacter: in "aé" with end 3
    // the starts are 0 and 1, giving 1.
    std::size_t last = 0;
    for (std::size_t i = 0; i < end; i = nextCharacter(s, i)) last = i;
    return last;
}

// Bytes from 0x80 up pass, which keeps multi-byte characters whole; in a signed char they would be
// negative and count as below 0x20.
bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

TextField* attachedField = nullptr;

TextField::KeyboardHandler& keyboardHandler() {
    static TextField::KeyboardHandler handler;
    return handler;
}

}  // namespace

TextField* TextField::create() {
    return createWith(new TextField());
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    TextField* f = create();
    if (!f) return nullptr;
    f->setPlaceHolder(placeholder);
    f->setFontName(fontName);
    f->setFontSize(fontSize);
    return f;
}

// Does not go through detachWithIME, whose report would take a reference to an object already
// being destroyed.
TextField::~TextField() {
    if (attachedField == this) {
        attachedField = nullptr;
        if (keyboardHandler()) keyboardHandler()(nullptr);
    }
}

bool TextField::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

TextField* TextField::getAttached() {
    return attachedField;
}

void TextField::setKeyboardHandler(KeyboardHandler handler) {
    keyboardHandler() = std::move(handler);
}

// Puts the caret at the end and drops the composition, without a report; unlike insertText it
// keeps control characters.
void TextField::setString(const std::string& text) {
    text_ = isMaxLengthEnabled() ? text.substr(0, prefixBytes(text, maxLength_)) : text;
    caret_ = text_.size();
    composition_.clear();
}

void TextField::setMaxLength(std::size_t characters) {
    maxLength_ = characters;
    setString(text_);
}

std::size_t TextField::getCharacterCount() const {
    return countCharacters(text_);
}

std::string TextField::masked(const std::string& text) const {
    return password_ ? std::string(countCharacters(text), '*') : text;
}

std::string TextField::getDisplayedText() const {
    if (text_.empty()) return placeholder_;
    return masked(text_);
}

TextField::Shown TextField::getShown() const {
    Shown shown;
    shown.composition = masked(composition_);
    if (text_.empty() && composition_.empty()) {
        // The placeholder stands after the caret, so the caret shows at the start of the empty
        // field.
        shown.afterCaret = placeholder_;
        shown.placeholder = !placeholder_.empty();
        return shown;
    }
    shown.beforeCaret = masked(text_.substr(0, caret_));
    shown.afterCaret = masked(text_.substr(caret_));
    return shown;
}

void TextField::report(EventType type) {
    if (!listener_) return;
    // The listener may drop the last other reference to the field or set another listener, so both
    // are held until it returns.
    RefPtr<TextField> keep(this);
    EventListener listener = listener_;
    listener(this, type);
}

std::string TextField::fitting(std::string_view text) const {
    std::string typed;
    for (char c : text.substr(0, text.find_first_of("\r\n")))
        if (!isControl(static_cast<unsigned char>(c))) typed += c;
    if (isMaxLengthEnabled()) {
        const std::size_t have = countCharacters(text_);
        // Guards the unsigned subtraction. With a limit of 5 and 3 characters present, 2 more fit.
        const std::size_t room = have < maxLength_ ? maxLength_ - have : 0;
        typed.resize(prefixBytes(typed, room));
    }
    return typed;
}

void TextField::insertText(std::string_view text) {
    composition_.clear();
    const std::string typed = fitting(text);
    if (!typed.empty()) {
        text_.insert(caret_, typed);
        caret_ += typed.size();
        report(EventType::InsertText);
    }
    // A line break ends the entry: "ab\ncd" inserts "ab", reports it, then lets the keyboard go;
    // "cd" is dropped.
    if (text.find_first_of("\r\n") != std::string_view::npos) detachWithIME();
}

void TextField::paste(std::string_view text) {
    // Cut before the line break, so that pasting does not detach the field.
    insertText(text.substr(0, text.find_first_of("\r\n")));
}

void TextField::deleteBackward() {
    if (caret_ == 0) return;
    const std::size_t start = previousCharacter(text_, caret_);
    text_.erase(start, caret_ - start);
    caret_ = start;
    report(EventType::DeleteBackward);
}

void TextField::deleteForward() {
    if (caret_ >= text_.size()) return;
    text_.erase(caret_, nextCharacter(text_, caret_) - caret_);
    report(EventType::DeleteBackward);
}

std::size_t TextField::getCaretPosition() const {
    return countCharacters(std::string_view(text_).substr(0, caret_));
}

void TextField::setCaretPosition(std::size_t characters) {
    caret_ = prefixBytes(text_, characters);
}

void TextField::moveCaretLeft() {
    if (caret_ > 0) caret_ = previousCharacter(text_, caret_);
}

void TextField::moveCaretRight() {
    if (caret_ < text_.size()) caret_ = nextCharacter(text_, caret_);
}

// Replaces the whole composition; it does not enter text_, count towards the limit or cause a
// report.
void TextField::setComposition(std::string_view text) {
    composition_.clear();
    for (char c : text)
        if (!isControl(static_cast<unsigned char>(c))) composition_ += c;
}

void TextField::attachWithIME() {
    if (attached_) return;
    // One field holds the keyboard: the one that had it lets go first.
    if (attachedField && attachedField != this) attachedField->detachWithIME();
    // Set before the handler and the listener run, so an attach from inside them returns at once.
    attached_ = true;
    attachedField = this;
    caret_ = text_.size();
    if (keyboardHandler()) keyboardHandler()(this);
    report(EventType::AttachWithIme);
}

void TextField::detachWithIME() {
    if (!attached_) return;
    // Cleared before the calls below, so a detach from inside them returns at once.
    attached_ = false;
    composition_.clear();
    if (attachedField == this) {
        attachedField = nullptr;
        if (keyboardHandler()) keyboardHandler()(nullptr);
    }
    report(EventType::DetachWithIme);
}

void TextField::onExit() {
    // A window closing with its field in use takes the keyboard away with it.
    detachWithIME();
    Widget::onExit();
}

void TextField::onTouchEndedAt(Vec2 worldPoint, bool inside) {
    if (inside) attachWithIME();
}

}  // namespace engine

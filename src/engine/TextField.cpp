/*
 * Edits UTF-8 text by whole characters and tells one listener about typing, deleting and keyboard
 * changes. The helpers at the top find character borders, and the length limit, the stars and
 * deletion all rest on them. insertText cuts its input to one line and to the room left, appends
 * it, reports it and then detaches if there was a line break.
 */
#include "engine/TextField.h"

#include "engine/RefPtr.h"

namespace engine {

namespace {
// A character is a lead byte with its continuation bytes (at most four bytes in all); a stray
// continuation byte counts as a character of its own, so broken text is never split mid-way.
std::size_t nextCharacter(std::string_view s, std::size_t i) {
    // Starting past i means each call moves on by at least one byte, so the loops built on it end
    // even on broken text.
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

bool TextField::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void TextField::setString(const std::string& text) {
    text_ = isMaxLengthEnabled() ? text.substr(0, prefixBytes(text, maxLength_)) : text;
}

void TextField::setMaxLength(std::size_t characters) {
    maxLength_ = characters;
    // Setting the same text again cuts it to the new limit at once; raising the limit later does
    // not bring the lost part back.
    setString(text_);
}

std::size_t TextField::getCharacterCount() const {
    return countCharacters(text_);
}

std::string TextField::getDisplayedText() const {
    if (text_.empty()) return placeholder_;
    if (password_) return std::string(countCharacters(text_), '*');
    return text_;
}

void TextField::report(EventType type) {
    if (!listener_) return;
    RefPtr<TextField> keep(this);
    // The listener may release the field or set another listener while it runs, so both the field
    // and the function are held until the call returns.
    EventListener listener = listener_;
    listener(this, type);
}

void TextField::insertText(std::string_view text) {
    const std::size_t lineBreak = text.find_first_of("\r\n");
    // With "ab\ncd" only "ab" is typed and the rest is dropped; without a break the whole text is
    // taken.
    std::string_view typed = text.substr(0, lineBreak);
    if (isMaxLengthEnabled()) {
        const std::size_t have = countCharacters(text_);
        // The comparison keeps the unsigned subtraction from wrapping. A limit of 5 with 3
        // characters present leaves room for 2.
        const std::size_t room = have < maxLength_ ? maxLength_ - have : 0;
        typed = typed.substr(0, prefixBytes(typed, room));
    }
    if (!typed.empty()) {
        text_.append(typed);
        report(EventType::InsertText);
    }
    if (lineBreak != std::string_view::npos) detachWithIME();
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    // Find the start of the last character.
    std::size_t last = 0;
    // For "aé", three bytes, last goes from 0 to 1, and erasing from 1 removes both bytes of the
    // "é".
    for (std::size_t i = 0; i < text_.size(); i = nextCharacter(text_, i)) last = i;
    text_.erase(last);
    report(EventType::DeleteBackward);
}

void TextField::attachWithIME() {
    if (attached_) return;
    // Set before reporting, so a listener that calls this again returns at once.
    attached_ = true;
    report(EventType::AttachWithIme);
}

void TextField::detachWithIME() {
    if (!attached_) return;
    attached_ = false;
    report(EventType::DetachWithIme);
}

void TextField::onTouchEndedAt(Vec2 worldPoint, bool inside) {
    if (inside) attachWithIME();
}

}  // namespace engine

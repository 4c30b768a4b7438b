/*
 * Cuts a text into views of its pieces, one per call, by moving a position past each separator
 * until a flag marks the end.
 */
#include "definitions/TextCutter.h"

TextCutter::TextCutter(std::string_view text, std::string_view separator)
    : text_(text), separator_(separator) {}

bool TextCutter::next(std::string_view& piece) {
    if (done_) return false;
    // An empty separator would match without advancing, so it is handled first.
    if (separator_.empty()) {
        piece = text_;
        done_ = true;
        return true;
    }
    const bool single = separator_.size() == 1;
    const std::size_t hit = single ? text_.find(separator_[0], pos_) : text_.find(separator_, pos_);
    if (hit == std::string_view::npos) {
        piece = text_.substr(pos_);
        done_ = true;
        return true;
    }
    piece = text_.substr(pos_, hit - pos_);
    // Characters of the separator right after it are skipped, so a trailing one ends the text.
    const std::size_t after =
        single ? text_.find_first_not_of(separator_[0], hit) : text_.find_first_not_of(separator_, hit);
    // With separator "#", "a##b#" gives "a" then "b", with no empty piece between or after.
    if (after == std::string_view::npos)
        done_ = true;
    else
        pos_ = after;
    return true;
}

std::string_view TextCutter::nextOrEmpty() {
    std::string_view piece;
    return next(piece) ? piece : std::string_view();
}

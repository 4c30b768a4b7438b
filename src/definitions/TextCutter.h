#pragma once
// Walks a tagged text piece by piece exactly as split cuts it, without copying any piece: the army,
// squad, unit and item records nest four deep and are read on every army the server sends, so the
// walk stays in the header where each record reader can inline it.
#include <string_view>

class TextCutter {
public:
    // The separator must outlive the cutter; an empty separator gives the whole text as one piece.
    TextCutter(std::string_view text, std::string_view separator) : text_(text), separator_(separator) {}

    // The next piece, or false once the last piece has been given.
    bool next(std::string_view& piece) {
        if (done_) return false;
        const std::size_t hit = find();
        if (hit == std::string_view::npos) {
            piece = text_.substr(pos_);
            done_ = true;
            return true;
        }
        piece = text_.substr(pos_, hit - pos_);
        // Characters of the separator right after it are skipped, so a trailing one ends the text.
        std::size_t after = hit;
        while (after < text_.size() && inSeparator(text_[after])) ++after;
        if (after == text_.size())
            done_ = true;
        else
            pos_ = after;
        return true;
    }

    // The next piece, or the empty text past the last one: a missing field reads as "".
    std::string_view nextOrEmpty() {
        std::string_view piece;
        return next(piece) ? piece : std::string_view();
    }

private:
    std::size_t find() const {
        const std::size_t n = separator_.size();
        if (n == 0) return std::string_view::npos;
        const char* const s = text_.data();
        const char first = separator_[0];
        for (std::size_t i = pos_; i + n <= text_.size(); ++i) {
            if (s[i] != first) continue;
            std::size_t k = 1;
            while (k < n && s[i + k] == separator_[k]) ++k;
            if (k == n) return i;
        }
        return std::string_view::npos;
    }
    bool inSeparator(char c) const {
        for (const char s : separator_)
            if (s == c) return true;
        return false;
    }

    std::string_view text_;
    std::string_view separator_;
    std::size_t pos_ = 0;
    bool done_ = false;
};

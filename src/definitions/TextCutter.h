#pragma once
// Walks a tagged text piece by piece exactly as split cuts it, without copying any piece: the army,
// squad, unit and item records nest four deep and are read on every army the server sends, so the
// walk stays in the header where each record reader can inline it.
#include <cstring>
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
            piece = std::string_view(text_.data() + pos_, text_.size() - pos_);
            done_ = true;
            return true;
        }
        piece = std::string_view(text_.data() + pos_, hit - pos_);
        // Characters of the separator right after it are skipped, so a trailing one ends the text.
        std::size_t after = hit + separator_.size();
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

    // The first whole occurrence of separator in text at or after pos, or npos; none for an empty
    // separator.
    static std::size_t find(std::string_view text, std::string_view separator, std::size_t pos) {
        const std::size_t n = separator.size();
        if (n == 0 || pos > text.size() || text.size() - pos < n) return std::string_view::npos;
        // The tags are a bracketed word ("[U]", "[PE]"): their brackets stand every few characters in
        // a record, the letters after them rarely, so the scan jumps from letter to letter.
        const std::size_t key = n > 1 ? 1 : 0;
        const char* const s = text.data();
        const char* at = s + pos + key;
        const char* const last = s + (text.size() - n) + key;  // the key of the last place a tag fits
        const char k = separator[key];
        while (at <= last) {
            // An item or a number is a few characters: a library call only pays on the long runs.
            if (last - at < 32) {
                while (at <= last && *at != k) ++at;
                if (at > last) return std::string_view::npos;
            } else {
                at = static_cast<const char*>(std::memchr(at, k, static_cast<std::size_t>(last - at) + 1));
                if (!at) return std::string_view::npos;
            }
            const char* const start = at - key;
            std::size_t i = 0;
            while (i < n && start[i] == separator[i]) ++i;
            if (i == n) return static_cast<std::size_t>(start - s);
            ++at;
        }
        return std::string_view::npos;
    }

private:
    std::size_t find() const { return find(text_, separator_, pos_); }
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

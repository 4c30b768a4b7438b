#pragma once
// Walks a tagged text piece by piece exactly as split cuts it, without copying any piece: the army,
// squad, unit and item records nest four deep and are read on every army the server sends.
#include <string_view>

class TextCutter {
public:
    // The separator must outlive the cutter; an empty separator gives the whole text as one piece.
    TextCutter(std::string_view text, std::string_view separator);

    // The next piece, or false once the last piece has been given.
    bool next(std::string_view& piece);
    // The next piece, or the empty text past the last one: a missing field reads as "".
    std::string_view nextOrEmpty();

private:
    std::string_view text_;
    std::string_view separator_;
    std::size_t pos_ = 0;
    bool done_ = false;
};

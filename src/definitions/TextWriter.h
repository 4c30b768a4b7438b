#pragma once
// Writes a tagged record at the end of a text through a plain pointer: an army text is some two
// thousand numbers and tags, and a library append per piece costs more than the piece itself. The
// writer claims room for the longest record the caller can write, and gives back what it did not use
// when it goes.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

class TextWriter {
public:
    // The most characters a number takes: "-2147483648" for an int, "-9223372036854775808" for a long.
    static constexpr std::size_t INT_ROOM = 11;
    static constexpr std::size_t LONG_ROOM = 20;

    // room must be at least the number of characters written before the writer goes.
    TextWriter(std::string& out, std::size_t room) : out_(out) {
        const std::size_t start = out.size();
        out.resize(start + room);
        at_ = out.data() + start;
    }
    ~TextWriter() { out_.resize(static_cast<std::size_t>(at_ - out_.data())); }
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // In decimal, as std::to_string writes it.
    void putInt(long long value) {
        // The position lives in a local while characters are stored: a character store may alias it.
        char* p = at_;
        // Through the unsigned value, so that the most negative value has its digits too.
        unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
        if (value < 0) *p++ = '-';
        std::size_t digits = 1;
        for (unsigned long long bound = 10; digits < LONG_ROOM && magnitude >= bound; bound *= 10) ++digits;
        char* const end = p + digits;
        p = end;
        // Two digits a step, from a table of the hundred pairs.
        static constexpr char kPairs[] =
            "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
            "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
            "8081828384858687888990919293949596979899";
        while (magnitude >= 100) {
            const unsigned pair = static_cast<unsigned>(magnitude % 100) * 2;
            magnitude /= 100;
            *--p = kPairs[pair + 1];
            *--p = kPairs[pair];
        }
        if (magnitude >= 10) {
            const unsigned pair = static_cast<unsigned>(magnitude) * 2;
            *--p = kPairs[pair + 1];
            *--p = kPairs[pair];
        } else {
            *--p = static_cast<char>('0' + magnitude);
        }
        at_ = end;
    }
    void put(std::string_view text) {
        char* p = at_;
        // Tags are three or four characters, most unit names a few more: fixed-size copies for the
        // tags, a plain loop for short names, the library only for long ones.
        const std::size_t n = text.size();
        if (n == 3) {
            std::memcpy(p, text.data(), 3);
        } else if (n == 4) {
            std::memcpy(p, text.data(), 4);
        } else if (n > 16) {
            std::memcpy(p, text.data(), n);
        } else {
            for (std::size_t i = 0; i < n; ++i) p[i] = text[i];
        }
        at_ = p + n;
    }
    void put(char c) { *at_++ = c; }

private:
    std::string& out_;
    char* at_ = nullptr;
};

/*
 * Appends numbers and texts to a string through a writer that is given its room up front, and
 * compares the result with plain string building. The writers live in inner blocks so that they
 * are destroyed, and the unused room is gone, before the string is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "definitions/TextWriter.h"

TEST(TextWriter, WritesNumbersOfEveryLengthAsToStringDoes) {
    // Both sides of every power of ten, where the digit pairs change how they are laid out.
    for (long long power = 1;; power *= 10) {
        for (long long value : {power - 1, power, power + 1, -power, -(power - 1), 3 * power + 7}) {
            std::string out = "#";
            {
                TextWriter w(out, TextWriter::LONG_ROOM);
                w.putInt(value);
            }
            EXPECT_EQ(out, "#" + std::to_string(value));
        }
        // Stops after 10^18, because another multiplication by ten would overflow; 3 * 10^18 + 7
        // still fits.
        if (power > 9223372036854775807LL / 10) break;
    }
    std::string out;
    {
        TextWriter w(out, 2 * TextWriter::LONG_ROOM);
        // The smallest value is built by subtraction, since its digits without the sign do not fit
        // a long long.
        w.putInt(-9223372036854775807LL - 1);
        w.putInt(9223372036854775807LL);
    }
    EXPECT_EQ(out, "-92233720368547758089223372036854775807");
}

TEST(TextWriter, WritesTextsOfEveryLengthAndGivesBackTheRoomItDidNotUse) {
    const std::string name(40, 'n');
    for (std::size_t length = 0; length <= name.size(); ++length) {
        std::string out = "x";
        {
            // The longest case needs 41 characters, 40 letters and the bar, so 64 is enough for
            // all of them.
            TextWriter w(out, 64);
            w.put(std::string_view(name).substr(0, length));
            w.put('|');
        }
        EXPECT_EQ(out, "x" + name.substr(0, length) + "|");
    }
}

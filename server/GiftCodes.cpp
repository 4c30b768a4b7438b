/*
 * Reads the gift code settings into a map and looks codes up in it. Both load and find pass codes
 * through normalised, so a change there affects both sides alike.
 */
#include "server/GiftCodes.h"

#include <sstream>

namespace server {

namespace {
const char* const kDefaultCodes = "# <code> <diamonds>\nWELCOME 100\n";
}

const char* GiftCodes::defaultText() {
    return kDefaultCodes;
}

// Drops blanks anywhere in the code and raises ASCII letters, so "wel come" finds WELCOME.
std::string GiftCodes::normalised(const std::string& code) {
    std::string out;
    for (char c : code) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    return out;
}

// The old codes are cleared first, so after a failure just those above the bad line are present.
bool GiftCodes::load(const std::string& text, std::string* error) {
    codes_.clear();
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string code, rest;
        int diamonds = 0;
        if (!(words >> code)) continue;
        // Reading a further word must fail, which refuses "WELCOME 100 5" and also "WELCOME 100x".
        if (!(words >> diamonds) || (words >> rest) || diamonds <= 0 || code.size() > 64) {
            if (error) *error = "gift codes, line " + std::to_string(number) + ": expected <code> <diamonds>";
            return false;
        }
        // A code listed twice keeps its last amount.
        codes_[normalised(code)] = diamonds;
    }
    return true;
}

std::optional<int> GiftCodes::find(const std::string& code) const {
    auto it = codes_.find(normalised(code));
    if (it == codes_.end()) return std::nullopt;
    return it->second;
}

}  // namespace server

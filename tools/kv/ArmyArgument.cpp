#include "ArmyArgument.h"

#include <fstream>
#include <sstream>

std::optional<std::string> readArmyArgument(const std::string& argument) {
    if (argument.empty() || argument[0] != '@') return argument;
    std::ifstream in(argument.substr(1), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // A file saved by an editor ends its one line.
    std::string s = text.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

#pragma once
// The small starter kit the tests' local servers give a new player (tests/fixtures/training_*.txt):
// three guards and three bowmen in squad 1, with one horseman two cells wide (anchored at cell 15,
// covering cell 9) and a second horseman left in the unit list, 308 points used; and the pieces
// for a few more unit types of every common kind.
#include <fstream>
#include <sstream>
#include <string>

namespace support {

inline std::string fixtureLine(const std::string& name) {
    std::ifstream in(std::string(KV_TEST_FIXTURES) + "/" + name);
    std::string line;
    std::getline(in, line);
    return line;
}

inline const std::string& trainingArmy() {
    static const std::string text = fixtureLine("training_army.txt");
    return text;
}

inline const std::string& trainingCollection() {
    static const std::string text = fixtureLine("training_collection.txt");
    return text;
}

inline std::string trainingArmyPath() {
    return std::string(KV_TEST_FIXTURES) + "/training_army.txt";
}

inline std::string trainingCollectionPath() {
    return std::string(KV_TEST_FIXTURES) + "/training_collection.txt";
}

}  // namespace support

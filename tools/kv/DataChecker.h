#pragma once
// Checks a data folder the way a game designer needs before shipping it: every registry's records
// within their tables, every fixed slot the rules read holding a record of the kind the rule
// expects, every text id present in all three languages, every opponent army sound, every picture
// anything names (DataCheckerPictures). The game itself stays silent about such faults and falls
// back to defaults; this is where they are reported.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct DataReport {
    // Registry name and its number of records, in the order the registries are built.
    std::vector<std::pair<std::string, std::size_t>> counts;
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
};

class DataChecker {
public:
    // Loads the definitions of the data folder in use (FileUtils' root), builds every registry and
    // checks them. The registries stay built for the caller.
    static DataReport run();
};

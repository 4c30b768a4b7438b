#pragma once
// Options every subcommand shares.
#include <optional>
#include <string>

struct KvOptions {
    std::string dataDir;       // --data, else KV_DATA_DIR, else "data"
    std::optional<long> seed;  // --seed: the random draws of a run, repeatable
    // The language the screens load at start (0 English, 1 Simplified, 2 Traditional Chinese);
    // none: the game's own start-up choice.
    std::optional<int> language;
};

// Points the engine at the data folder and seeds the random generator, as the game's start does.
void applyKvOptions(const KvOptions& options);

// A failed read of the data folder, said so that the user knows which folder it was and how to
// choose another.
std::string dataFolderError(const std::string& error);

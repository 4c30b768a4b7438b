#pragma once
// The registries a test needs, built the way the game builds them: the one ordered list of the game
// (definitions and effects), from the definitions the data pool holds now.
#include "app/DataPool.h"
#include "effects/GameRegistries.h"

namespace support {

inline void buildGameRegistries() {
    InstallGameRegistries();
    DataPool::instance().buildRegistries();
}

// The definition file of the data folder in use, loaded and built as the game does; its load error.
inline std::string prepareGameData() {
    InstallGameRegistries();
    std::string error;
    DataPool::instance().prepareGameData(&error);
    return error;
}

}  // namespace support

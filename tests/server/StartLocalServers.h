#pragma once
// Both servers on 127.0.0.1 over a database file in the given folder, for tests that play the game
// against them. Passwords are hashed at the lowest cost: such tests log in often and judge no hash.
#include <sodium.h>

#include <memory>
#include <string>

#include "../support/TrainingKit.h"
#include "server/LocalServers.h"

// Settings over the shipped definitions, the tests' small starter kit and the given database file,
// hashing at the lowest cost.
inline server::ServerConfig testServerConfig(const std::string& databasePath) {
    server::ServerConfig c;
    c.databasePath = databasePath;
    c.definitionsPath = std::string(KV_SOURCE_DIR) + "/data/config/PrepareData.plist";
    c.dataFolder = std::string(KV_SOURCE_DIR) + "/data";
    // One checker is enough for a test's few reports, and each is a process of its own.
    c.battleCheckers = 1;
    c.starterArmyPath = support::trainingArmyPath();
    c.starterCollectionPath = support::trainingCollectionPath();
    c.pwhashOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
    c.pwhashMemLimit = crypto_pwhash_MEMLIMIT_MIN;
    return c;
}

// The settings of servers that the game plays against, over a database in the given folder.
inline server::ServerConfig playServerConfig(const std::string& folder) {
    server::ServerConfig c = testServerConfig(folder + "/servers.db");
    // The channel these tests log in through vouches for every token its stand-in hands out.
    c.channelVerifier = [](const std::string&, const std::string&, const std::string& token,
                           const std::string&) { return !token.empty(); };
    return c;
}

// The running servers, or null with the reason in *error.
inline std::unique_ptr<server::LocalServers> startLocalServers(const std::string& folder,
                                                               std::string* error) {
    auto servers = std::make_unique<server::LocalServers>(playServerConfig(folder));
    if (!servers->start(error)) return nullptr;
    return servers;
}

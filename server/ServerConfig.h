#pragma once
// Settings of the local account and game servers. Everything a test or the kv command may want to
// change is here; the defaults are those of a server a player runs on his own machine.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace server {

struct ServerConfig {
    std::string host = "127.0.0.1";
    // 0 lets the system choose a free port; the chosen ports are reported by LocalServers.
    int accountPort = 0;
    int gamePort = 0;
    std::string databasePath = "kv-server.db";

    // The game's definition file: equipment sizes, values and rarities, the campaign's stages and
    // rewards. The server never trusts a client's word for these.
    std::string definitionsPath = "data/config/PrepareData.plist";
    // Settings texts; an empty path takes the built-in default.
    std::string starterArmyPath;
    std::string starterCollectionPath;
    std::string shopPath;
    std::string giftCodesPath;

    // Request bodies above this are refused before they are read.
    std::size_t maxBodyBytes = 16 * 1024;
    // Worker threads per listener. A kept-alive connection holds a worker, so this bounds the
    // clients served at once.
    int workerThreads = 64;

    // Password hashing (argon2id). The interactive limits are the normal setting; tests and load
    // runs that create many accounts may lower them.
    unsigned long long pwhashOpsLimit = 0;  // 0: crypto_pwhash_OPSLIMIT_INTERACTIVE
    std::size_t pwhashMemLimit = 0;         // 0: crypto_pwhash_MEMLIMIT_INTERACTIVE
    // Hashes computed at the same time; each takes the memory limit.
    int maxConcurrentHashes = 4;

    // A game session lasts this long after login.php; a new login replaces it at once.
    std::int64_t tokenLifetimeSeconds = 12 * 3600;
    // A device login (an account without password) lets login.php in for this long.
    std::int64_t deviceGrantSeconds = 3600;
    // A granted campaign fight must be reported within this time.
    std::int64_t fightRecordSeconds = 2 * 3600;

    // Seed of the card-pack draws; 0 draws from the system's random source. A fixed seed gives
    // the same pieces for the same purchases in the same order (tests).
    std::uint64_t shopSeed = 0;

    // The payment channel's notifications must carry this secret; empty: refused.
    std::string paymentSecret;

    // What a new player starts with besides the starter kit.
    int startGolds = 2000;
    int startMoney = 100;

    // Stamina: points, seconds per point restored, points a campaign fight costs. The cost is what
    // keeps a player from asking for fights faster than he can fight them.
    int maxStamina = 100;
    int staminaRestoreSeconds = 300;
    int stageFightStamina = 6;

    // Wall-clock seconds; tests replace it to let tokens and grants expire.
    std::function<std::int64_t()> clock;
};

}  // namespace server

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
    // The game's data folder. The server pays for a campaign fight or an arena match only after it
    // has fought the battle again with the game's own content (figures and definitions) from here.
    std::string dataFolder;
    // Processes that fight reported battles again, one battle each at a time, and how long one
    // battle may take before the report is turned away.
    int battleCheckers = 2;
    int battleCheckMilliseconds = 60000;
    // The starter kit, from the data folder (required); the shop and gift settings take their
    // built-in defaults when empty.
    std::string starterArmyPath;
    std::string starterCollectionPath;
    std::string shopPath;
    std::string giftCodesPath;

    // Request bodies above this are refused, counted as they are read (with a length or chunked).
    std::size_t maxBodyBytes = 16 * 1024;
    // A request must arrive whole within this time; an idle kept-alive connection is closed after
    // the keep-alive time.
    int requestSeconds = 10;
    int keepAliveSeconds = 5;
    // Connections each listener holds at once, in all and from one address; more are turned away.
    int maxConnections = 2000;
    int maxConnectionsPerAddress = 16;
    int listenBacklog = 1024;

    // Password hashing (argon2id). The interactive limits are the normal setting; tests and load
    // runs that create many accounts may lower them.
    unsigned long long pwhashOpsLimit = 0;  // 0: crypto_pwhash_OPSLIMIT_INTERACTIVE
    std::size_t pwhashMemLimit = 0;         // 0: crypto_pwhash_MEMLIMIT_INTERACTIVE
    // Hashes computed at the same time; each takes the memory limit.
    int maxConcurrentHashes = 4;

    // A game session lasts this long after login.php; a new login replaces it at once.
    std::int64_t tokenLifetimeSeconds = 12 * 3600;
    // A device login answers a one-time password for the game login that follows it, good for
    // this long.
    std::int64_t deviceGrantSeconds = 120;
    // Failed logins (account login and game login) allowed per account and per address within
    // the window; past them, logins are refused until the window has passed.
    int maxFailedLoginsPerAccount = 10;
    int maxFailedLoginsPerAddress = 50;
    std::int64_t loginWindowSeconds = 15 * 60;
    // A granted campaign fight must be reported within this time.
    std::int64_t fightRecordSeconds = 2 * 3600;

    // Seed of the card-pack draws; 0 draws from the system's random source. A fixed seed gives
    // the same pieces for the same purchases in the same order (tests).
    std::uint64_t shopSeed = 0;

    // The payment channel's notifications must carry this secret; empty: refused.
    std::string paymentSecret;
    // Asks the channel whether its token names its user (user id, channel, token, product code).
    // Without it, channel logins are refused: the server cannot tell a forged token.
    std::function<bool(const std::string&, const std::string&, const std::string&, const std::string&)>
        channelVerifier;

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

/*
 * Brings up what the scripts share, in one pass that stops at the first failure and leaves the
 * reason in *error. open() reads the definitions first, because the starter kit and the shop are
 * checked against the equipment found there, then the settings texts, then starts the referee and
 * opens the database last. now() is the common time source for tokens and stored times.
 */
#include "server/ServerContext.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/PlistReader.h"

namespace server {

namespace {

// text changes only on success. An empty file counts as unreadable, because streaming a buffer
// that yields no characters sets the fail bit.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    if (!in || !(s << in.rdbuf())) return false;
    text = s.str();
    return true;
}

// The settings file at path, or the built-in text when no path is given.
// A settings file's text; without a file, the fallback, or an error when there is none: the
// starter kit is the game's own content, which only the data folder holds.
bool settingsText(const std::string& path, const char* fallback, std::string& text, std::string* error) {
    // A null fallback marks a required file: an empty path is then an error instead of a choice of
    // the built-in text.
    if (path.empty()) {
        if (!fallback) {
            if (error)
                *error =
                    "no starter kit: give the data folder's config/StarterArmy.txt and StarterCollection.txt";
            return false;
        }
        text = fallback;
        return true;
    }
    if (!readFile(path, text)) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    // The limit is 1 MiB, and a file of exactly 1048576 bytes still passes.
    if (text.size() > 1024 * 1024) {
        if (error) *error = path + " is too large for a settings file";
        return false;
    }
    return true;
}

}  // namespace

// config is declared before secrets and so is initialised first; secrets must read the member,
// since c has been moved from by then.
ServerContext::ServerContext(ServerConfig c)
    : config(std::move(c)),
      secrets(config.pwhashOpsLimit, config.pwhashMemLimit, config.maxConcurrentHashes) {}

std::int64_t ServerContext::now() const {
    if (config.clock) return config.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool ServerContext::open(std::string* error) {
    if (!Secrets::init()) {
        if (error) *error = "the cryptography library cannot start";
        return false;
    }
    std::string text;
    if (!readFile(config.definitionsPath, text)) {
        if (error) *error = "cannot read the definition file " + config.definitionsPath;
        return false;
    }
    std::string why;
    engine::PlistValue definitions = engine::PlistReader::parse(text, &why, config.definitionsPath);
    equipment.load(definitions);
    campaign.load(definitions);
    ladder.load(definitions);
    // The parse result is judged by what it yields: without a single piece of equipment the server
    // does not start, and the parser's reason is added if it gave one.
    if (equipment.size() == 0) {
        if (error) *error = "no equipment in " + config.definitionsPath + (why.empty() ? "" : ": " + why);
        return false;
    }

    std::string collection, army, shopText, codes;
    if (!settingsText(config.starterCollectionPath, nullptr, collection, error) ||
        !settingsText(config.starterArmyPath, nullptr, army, error) ||
        !settingsText(config.shopPath, ShopCatalog::defaultText(), shopText, error) ||
        !settingsText(config.giftCodesPath, GiftCodes::defaultText(), codes, error))
        return false;
    if (!starter.load(collection, army, equipment, &why)) {
        if (error) *error = "starter kit: " + why;
        return false;
    }
    if (!shop.load(shopText, equipment, error) || !giftCodes.load(codes, error)) return false;
    // Forked before the database opens and before any connection is taken.
    if (!referee.start(config.dataFolder, config.battleCheckers, config.battleCheckMilliseconds, error))
        return false;
    if (db.open(config.databasePath, error)) return true;
    // The referee is already running here, so a database that does not open must stop it again.
    referee.stop();
    return false;
}

}  // namespace server

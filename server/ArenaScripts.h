#pragma once
// Game-server scripts of the arena: the player's record, matching, and the results of arena and
// friend fights. A result counts only for the match the server itself handed out, once; when no
// other player has an arena army, the arena's guards (ArenaLadder) stand in.
#include "server/ScriptTable.h"
#include "server/ServerContext.h"

namespace server {

class ArenaScripts {
public:
    explicit ArenaScripts(ServerContext& ctx) : ctx_(ctx) {}
    void addTo(ScriptTable& table);

    // The arena bar runs from -10 to 10; a full bar moves the player a level up or down.
    static constexpr int kArenaBar = 10;
    static constexpr int kArenaArmy = 6;

    // Whether viewer may see army armyId of owner: every army of a friend, and only the arena army
    // of the opponent the arena just matched. The caller holds the database lock.
    static bool maySeeArmy(Database& db, int viewer, int owner, int armyId);

private:
    engine::PlistValue getPvpInfo(const ScriptRequest& r);
    engine::PlistValue matchingPvp(const ScriptRequest& r);
    engine::PlistValue reportPvpResult(const ScriptRequest& r);

    ServerContext& ctx_;
};

}  // namespace server

#pragma once
// The arena's guards: generated opponents for a player who finds nobody else in the arena. Guard
// k fights with the army of the k-th stage of the campaign's main line, so the guards grow
// stronger as the player climbs, and a lone player can always play the arena.
#include <string>
#include <vector>

#include "engine/PlistValue.h"

namespace server {

class ArenaLadder {
public:
    // Guards have player ids of their own, far above any account's, so that a result reported
    // against a guard can never be counted against a real player, nor the other way round.
    static constexpr int kFirstGuardId = 2000000000;

    void load(const engine::PlistValue& definitions);
    int size() const { return static_cast<int>(armies_.size()); }
    // The guard for a player with this many arena wins: one rung higher per win, the last rung
    // once the ladder is climbed.
    int rungFor(long long wins) const;
    static int playerIdOf(int rung) { return kFirstGuardId + rung; }
    // The rung of a guard's player id, or 0 when the id is no guard's.
    int rungOf(long long playerId) const;
    static std::string nameOf(int rung);
    static int levelOf(int rung);
    // The guard's army as the game reads it ("[A]" record).
    const std::string& armyOf(int rung) const;

private:
    std::vector<std::string> armies_;  // rung 1 first
};

}  // namespace server

#pragma once
// Listens to a battle run without a screen: counts what each side did (kills, damage) and writes
// the battle log, one JSON line per completed turn and per hit, death, summon and effect firing.
#include <array>
#include <cstdint>
#include <ostream>

#include "battle/BattleScreenHooks.h"

class BattleRecorder : public BattleScreenHooks {
public:
    struct Side {
        int kills = 0;
        double damageDealt = 0;
    };

    // log may be null: nothing is written.
    explicit BattleRecorder(std::ostream* log) : log(log) {}

    // Frames are counted from this one.
    void SetStartFrame(uint64_t frame) { startFrame = frame; }
    const Side& SideOf(int team) const { return sides[team == 1 ? 0 : 1]; }

    void OnHit(KV_Actor* attacker, KV_Actor* victim, double damage) override;
    void OnDeath(KV_Actor* actor) override;
    void OnSummon(KV_Actor* actor) override;
    void OnEffect(const EffectEvent& event) override;
    void OnTurnCompleted(int turnCount) override;

private:
    int currentTurn() const;
    uint64_t frame() const;

    std::ostream* log;
    uint64_t startFrame = 0;
    std::array<Side, 2> sides{};
    KV_Actor* lastAttacker = nullptr;
    KV_Actor* lastVictim = nullptr;
};

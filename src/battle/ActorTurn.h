#pragma once
// What an actor does with its turn, by what it is: a raised skeleton or demon rises, a larva grows
// or dies, a dying figure plays its death, a fighter without reload strikes whatever is in range,
// and a shooter or caster runs its reload cycle (load, charge, fire when a target is in range). The
// attack animation strikes its targets when it ends. KV_Actor keeps the name the battle calls.
class KV_Actor;
class MetaStatsList;

class ActorTurn {
public:
    // The turn's animation and action; engaged tells whether the actor's squad has met the enemy.
    static void Show(KV_Actor& actor, bool engaged);

private:
    static void MeleeTurn(KV_Actor& actor);
    static void ReloadCycle(KV_Actor& actor);
    // The attack animation, hitting targets (or, with stats, dealing those values) when it ends.
    static void PlayAttack(KV_Actor& actor, bool dash, const MetaStatsList* stats, bool special);
};

#pragma once
// Who an effect reaches: the actors of a squad, of an army or of the whole field, walked squad by
// squad and actor by actor, and the creature tests the effect families share. The lists hold their
// actors, so an effect that kills one while it walks the list never reaches freed memory.
#include <vector>

#include "engine/RefPtr.h"

class BattleArmy;
class KV_Actor;

class EffectTargets {
public:
    using List = std::vector<engine::RefPtr<KV_Actor>>;

    // The army of side team (TEAM1 or TEAM2) in the current battle, or null.
    static BattleArmy* Side(int team);
    // The bearer's own army and the one facing it; null outside a battle.
    static BattleArmy* OwnArmy(const KV_Actor* actor);
    static BattleArmy* OtherArmy(const KV_Actor* actor);

    // Appends the army's actors; with needUnit, only those that have a unit description.
    static void AppendArmy(const BattleArmy* army, List& out, bool needUnit = false);
    // The actors of the bearer's squad (none when it stands in no squad).
    static void AppendSquad(const KV_Actor* actor, List& out);

    // A genre filter passes when it is 0, equals the actor's creature genre, or the creature is of
    // every genre.
    static bool PassesGenre(const KV_Actor* actor, int filter);
    // A genre filter that takes only the genre itself (0 takes everyone).
    static bool HasGenreExactly(const KV_Actor* actor, int filter);

    static bool HasUnit(const KV_Actor* actor);
    // A weapon with the caster flag.
    static bool IsCaster(const KV_Actor* actor);
    // A bow, musket or pistol, or an artillery creature.
    static bool IsShooter(const KV_Actor* actor);
    static bool IsElemental(const KV_Actor* actor);
};

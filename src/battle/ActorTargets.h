#pragma once
// Whom an attack strikes, by the attack's type: the target in range, the shapes of the splashes
// and lines (TargetAreas), the front squads, every unit or every enemy, the living of both sides;
// and the attacks that strike nobody but buff the attacker's own squad or transform it. The
// targets go into the actor's target list, which the end of the attack animation strikes.
// KV_Actor keeps the name the battle calls.
class KV_Actor;

class ActorTargets {
public:
    static void Select(KV_Actor& actor);
    // The angelic or demonic weapon's blessing of the attacker's own squad.
    static void BuffOwnSquad(KV_Actor& actor);
};

#pragma once
// What an attack shows and sounds besides its hit: the spell or shot of the attacker's projectile
// kind (a projectile in flight, a blast over the enemy's front, an effect on each target, a melee
// splash played on the caster's side first), and the clash of the weapon on the victim's shield or
// body. KV_Actor keeps the names the battle calls and hands them on to these.
class KV_Actor;

class ActorCasts {
public:
    // The cast of the actor's projectile kind at the targets of the attack now starting.
    static void Cast(KV_Actor& actor);
    // The melee splash's own effect, once its caster-side part has played.
    static void MeleeEffect(KV_Actor& actor);
    // The sound of the weapon striking the first target.
    static void MeleeSound(KV_Actor& actor);
};

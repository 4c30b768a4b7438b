#pragma once
// A figure becoming the demon warrior: it takes the five pieces of the demon warrior, shows the
// transformation's effect, and is built again from its new loadout (its effects, life, reach,
// reload and projectile), its figure redressed. KV_Actor keeps the name the battle calls.
class KV_Actor;

class DemonTransformation {
public:
    static void Transform(KV_Actor& actor);
    // The actor rebuilt from its loadout once the effect has played.
    static void Rebuild(KV_Actor& actor);
};

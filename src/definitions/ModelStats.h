#pragma once
// One stat kind: ids 1 to 10 are the attack values of the ten damage kinds, 11 to 20 the matching
// resistances, always in the order slash, blunt, piercing, explosion, fire, ice, poison, lightning,
// dark, holy.
#include "engine/Ref.h"

class ModelStats : public engine::Ref {
public:
    static constexpr int ATTACK_SLASH = 1, ATTACK_BLUNT = 2, ATTACK_PIERCING = 3, ATTACK_EXPLOSION = 4,
                         ATTACK_FIRE = 5, ATTACK_ICE = 6, ATTACK_POISON = 7, ATTACK_LIGHTNING = 8,
                         ATTACK_DARK = 9, ATTACK_HOLY = 10;
    static constexpr int RESIST_SLASH = 11, RESIST_BLUNT = 12, RESIST_PIERCING = 13, RESIST_EXPLOSION = 14,
                         RESIST_FIRE = 15, RESIST_ICE = 16, RESIST_POISON = 17, RESIST_LIGHTNING = 18,
                         RESIST_DARK = 19, RESIST_HOLY = 20;
    // The file keys of the twenty stats, in id order ("atkSlash" ... "rssHoly").
    static const char* const KEYS[20];

    ModelStats(int id, int type) : id(id), type(type) {}

    int id;
    int type;  // kept from the file; no rule reads it
};

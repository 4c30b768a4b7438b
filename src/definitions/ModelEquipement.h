#pragma once
// One equipment definition: a creature, weapon, shield, armour or special piece with its rarity,
// genre, footprint, stats, attack, projectile, special effects, reload time, army value and the text
// ids of its name and description. A unit's values are sums over its five pieces.
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class MetaStatsList;
class ModelAttack;
class ModelProjectileEffect;
class SpecialEffect;

class ModelEquipement : public engine::Ref {
public:
    static constexpr int TYPE_CREATURE = 0, TYPE_WEAPON = 1, TYPE_SHIELD = 2, TYPE_ARMOR = 3,
                         TYPE_SPECIAL = 4;

    static constexpr int RARITY_COMMUN = 1, RARITY_UNCOMMUN = 2, RARITY_RARE = 3, RARITY_LEGENDARY = 4,
                         RARITY_RUIN = 5;

    static constexpr int GENRE_ALL = 0, GENRE_1HAND = 1, GENRE_2HAND = 2, GENRE_BOW = 3, GENRE_MUSKET = 4,
                         GENRE_PISTOL = 5, GENRE_SPEAR = 6, GENRE_STAFF = 7;
    static constexpr int GENRE_ARTILLERY_9CASE = 100, GENRE_ARTILLERY_6CASE = 101,
                         GENRE_ARTILLERY_3CASE = 102;
    static constexpr int GENRE_CREATURE_HUMAN = 103, GENRE_CREATURE_ORC = 104, GENRE_CREATURE_IMP = 105,
                         GENRE_CREATURE_UNDEAD = 106, GENRE_CREATURE_INSECTOID = 107,
                         GENRE_CREATURE_VERMINE = 108, GENRE_CREATURE_REPTILIAN = 109,
                         GENRE_CREATURE_LYCANTROP = 110, GENRE_CREATURE_GOLEM = 111,
                         GENRE_CREATURE_FISHMAN = 112, GENRE_CREATURE_FIREELEMENTAL = 113,
                         GENRE_CREATURE_WATERELEMENTAL = 114, GENRE_CREATURE_POISONELEMENTAL = 115,
                         GENRE_CREATURE_THUNDERELEMENTAL = 116, GENRE_CREATURE_OCTOPOD = 117,
                         GENRE_CREATURE_DEMON = 118, GENRE_CREATURE_ANGEL = 119, GENRE_CREATURE_FAMINE = 120,
                         GENRE_CREATURE_WAR = 121, GENRE_CREATURE_CONQUEST = 122, GENRE_CREATURE_DEATH = 123,
                         GENRE_CREATURE_IMMORTAL = 124, GENRE_CREATURE_ALL = 125;
    static constexpr int GENRE_ARTILLERY_1CASE = 126, GENRE_ARMOR = 200, GENRE_SHIELD = 300,
                         GENRE_SPECIAL = 500, GENRE_SPECIAL_HORSE = 501, GENRE_SPECIAL_BOAR = 502;

    // A weapon's melee impact sound kinds; any other value makes no sound.
    static constexpr int MELEE_SOUND_IMPACT = 4, MELEE_SOUND_BLUNT = 5, MELEE_SOUND_SPEAR = 6,
                         MELEE_SOUND_DAGGER = 7;

    // The colour a piece's name is shown in, and the text id of its rarity. Ruin has a colour of its
    // own but shows the common text; an unknown rarity shows as common, in white.
    static engine::Color3B RarityColor(int rarity);
    static const char* RarityTextId(int rarity);

    ModelEquipement(int id, int rarity, int type, int genre, int largeur, int hauteur, std::string nameId,
                    std::string detailsId, ModelProjectileEffect* projectile, ModelAttack* attack,
                    SpecialEffect* effect0, SpecialEffect* effect1, int spare10, int meleeSoundKind,
                    bool caster, int spare32, int range, int defense, int value, int picture, int reloadTime,
                    MetaStatsList* stats);
    ~ModelEquipement() override;

    // The reload time in turns: the stored one when positive, otherwise the cooldown of the first
    // casting timed effect among the piece's effects, otherwise the stored value.
    int get_reloadTime() const;
    // Bows, muskets and pistols.
    bool IsRange() const;
    // Genres 100 to 102; the one-cell field gun (126) is not artillery here.
    bool isArtillery() const;
    // The four elementals, and creatures of every genre.
    bool isElemental() const;
    // The game has no mythic pieces: no definition carries the mark, so the mythic start effect
    // always counts nobody.
    bool IsMythic() const { return false; }

    int id;
    int defense;  // life the piece gives the unit
    int genre;
    int type;
    int meleeSoundKind;
    int largeur;  // footprint width in cells
    int hauteur;  // footprint height in cells
    int spare32;  // kept from the record; no rule reads it
    int picture;  // picture file "<picture>.png", "NULL.png" for 0
    int range;
    int rarity;
    std::string nameId;
    std::string detailsId;
    int value;    // cost in army points
    int spare10;  // kept from the record; no rule reads it
    bool caster;  // a weapon whose attacks are casts
    engine::RefPtr<MetaStatsList> stats;
    engine::RefPtr<ModelProjectileEffect> projectile;  // never null once loaded
    engine::RefPtr<ModelAttack> attack;
    engine::RefPtr<SpecialEffect> specialEffects[2];  // either slot may be empty
    int reloadTime;
};

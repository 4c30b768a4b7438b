/*
 * Turns the plain numbers of an equipment definition into the answers other code asks for: display
 * colour, rarity text id, reload time and genre group. The constructor only stores what it is
 * given, apart from filling in a missing stat list, and checks no ranges. The queries are computed
 * afresh from the public fields on each call, so a changed field shows at once. Only the reload
 * time looks beyond the piece's own numbers, to its special effects.
 */
#include "definitions/ModelEquipement.h"

#include <utility>

#include "definitions/ModelAttack.h"
#include "definitions/ModelProjectileEffect.h"
#include "definitions/SpecialEffect.h"
#include "model/MetaStatsList.h"

engine::Color3B ModelEquipement::RarityColor(int rarity) {
    switch (rarity) {
        case RARITY_UNCOMMUN:
            return {9, 205, 7};
        case RARITY_RARE:
            return {4, 204, 254};
        case RARITY_LEGENDARY:
            return {135, 16, 247};
        case RARITY_RUIN:
            return {255, 153, 0};
        default:
            return {255, 255, 255};
    }
}

const char* ModelEquipement::RarityTextId(int rarity) {
    switch (rarity) {
        case RARITY_UNCOMMUN:
            return "ID_UNCOMMUN_TEXT";
        case RARITY_RARE:
            return "ID_RARE_TEXT";
        case RARITY_LEGENDARY:
            return "ID_LEGENDARY_TEXT";
        default:
            return "ID_COMMUN_TEXT";
    }
}

// A null stat list becomes a new default one, so stats starts out non-null; a given list is
// shared, not copied. Projectile, attack and effects are stored as passed, null included.
ModelEquipement::ModelEquipement(int id, int rarity, int type, int genre, int largeur, int hauteur,
                                 std::string nameId, std::string detailsId, ModelProjectileEffect* projectile,
                                 ModelAttack* attack, SpecialEffect* effect0, SpecialEffect* effect1,
                                 int spare10, int meleeSoundKind, bool caster, int spare32, int range,
                                 int defense, int value, int picture, int reloadTime, MetaStatsList* stats)
    : id(id),
      defense(defense),
      genre(genre),
      type(type),
      meleeSoundKind(meleeSoundKind),
      largeur(largeur),
      hauteur(hauteur),
      spare32(spare32),
      picture(picture),
      range(range),
      rarity(rarity),
      nameId(std::move(nameId)),
      detailsId(std::move(detailsId)),
      value(value),
      spare10(spare10),
      caster(caster),
      stats(stats ? engine::RefPtr<MetaStatsList>(stats) : engine::adopt(new MetaStatsList())),
      projectile(projectile),
      attack(attack),
      specialEffects{effect0, effect1},
      reloadTime(reloadTime) {}

// Defined here, where the classes behind the RefPtr members are complete; the header only
// forward-declares them.
ModelEquipement::~ModelEquipement() = default;

// Slot 0 wins over slot 1: a stored 0 with casting cooldowns 3 and 5 gives 3.
int ModelEquipement::get_reloadTime() const {
    if (reloadTime > 0) return reloadTime;
    // Casters reload at the pace of their casting spell.
    for (const auto& effect : specialEffects)
        if (effect && effect->IsCastingTimedEffect()) return effect->GetCooldown();
    // Reached with a stored value of 0 or less, so callers can receive 0 or a negative number.
    return reloadTime;
}

bool ModelEquipement::IsRange() const {
    return genre == GENRE_BOW || genre == GENRE_MUSKET || genre == GENRE_PISTOL;
}

bool ModelEquipement::isArtillery() const {
    return genre == GENRE_ARTILLERY_9CASE || genre == GENRE_ARTILLERY_6CASE || genre == GENRE_ARTILLERY_3CASE;
}

bool ModelEquipement::isElemental() const {
    return genre == GENRE_CREATURE_FIREELEMENTAL || genre == GENRE_CREATURE_WATERELEMENTAL ||
           genre == GENRE_CREATURE_POISONELEMENTAL || genre == GENRE_CREATURE_THUNDERELEMENTAL ||
           genre == GENRE_CREATURE_ALL;
}

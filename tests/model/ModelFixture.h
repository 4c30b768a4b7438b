/*
 * Makes the definition text and the base class that the player-model tests share. The pieces are
 * laid out by position in an ordered map, their records are joined to the stat, projectile and
 * animation sections, and the set-up loads that text and builds the registries from it. The
 * helpers of the base class then read those registries, so they follow whatever definitions were
 * built last, including those a test loads for itself. The language table is shared state as well:
 * it is filled before each test and emptied after it.
 */
#pragma once
// Player-model tests run against a small definition file: the twenty stat kinds, four projectiles,
// animation sets 1 to 31 (set n idles as "SET<n>") and 235 equipment records in which the positions
// the rules name hold the pieces they expect. Other positions hold plain fillers.
#include <map>
#include <string>
#include <utility>

#include "../support/GameRegistries.h"
#include "../definitions/DefinitionFixture.h"
#include "../definitions/EquipmentRecords.h"
#include "app/KV_TextFactory.h"
#include "definitions/MetaSquadSpeedEnum.h"
#include "definitions/ModelAnimEnum.h"
#include "definitions/ModelAttackEnum.h"
#include "definitions/ModelEquipementEnum.h"
#include "definitions/ModelProjectileEffectEnum.h"
#include "definitions/ModelStatsEnum.h"
#include "effects/AuraEnum.h"
#include "effects/StatsModifierEnum.h"
#include "effects/TimedEffectEnum.h"
#include "model/MetaEquipement.h"

namespace fixture {

// Sets the identity only; other fields keep the defaults of records::Piece until the caller fills
// them. It is inline, like the other functions here, because more than one test source includes
// this header.
inline records::Piece piece(int id, int type, int genre) {
    records::Piece p;
    p.id = id;
    p.type = type;
    p.genre = genre;
    return p;
}

// Equipment by position.
inline std::map<int, records::Piece> equipment() {
    using E = ModelEquipement;
    // An ordered map, because the records are written out in key order and the n-th record becomes
    // position n.
    std::map<int, records::Piece> pieces;
    // Fills all positions first, because a gap would move the later pieces down by one. Filler ids
    // run from 9001 to 9235, clear of the 1001 to 5235 used by the named pieces.
    for (int pos = 1; pos <= 235; ++pos) pieces[pos] = piece(9000 + pos, E::TYPE_SPECIAL, E::GENRE_ALL);

    records::Piece human = piece(1001, E::TYPE_CREATURE, E::GENRE_CREATURE_HUMAN);
    human.largeur = human.hauteur = 1;
    human.defense = 100;
    human.value = 10;
    human.range = 1;
    // Differs from the sword's 1, so a test can tell whose attack was chosen.
    human.attack = 5;     // the single attack, id 1
    // Index i holds stat id i + 1: 0 to 9 are the attacks, 10 to 19 the resistances.
    human.stats[0] = 5;   // slash
    human.stats[10] = 2;  // slash resistance
    pieces[1] = human;
    // With no attack and no projectile of its own, it lets the weapon's show through.
    records::Piece orc = piece(1002, E::TYPE_CREATURE, E::GENRE_CREATURE_ORC);  // no attack of its own
    orc.largeur = 2;
    orc.hauteur = 2;
    pieces[2] = orc;
    records::Piece imp = piece(1003, E::TYPE_CREATURE, E::GENRE_CREATURE_IMP);
    imp.projectile = 3;
    pieces[3] = imp;
    // Pairs of position and genre number; the id is 1000 + position, so position 25 becomes 1025.
    // Position 27 is artillery for which the unit tests expect no animation set of its own.
    const int artillery[][2] = {{4, 102},  {5, 101},  {6, 102},  {14, 101}, {15, 102},
                                {16, 102}, {17, 102}, {25, 100}, {27, 102}};
    for (const auto& a : artillery) pieces[a[0]] = piece(1000 + a[0], E::TYPE_CREATURE, a[1]);
    // Kept out of the table above because its genre does not count as artillery.
    pieces[26] = piece(1026, E::TYPE_CREATURE, E::GENRE_ARTILLERY_1CASE);

    records::Piece sword = piece(2041, E::TYPE_WEAPON, E::GENRE_1HAND);
    sword.attack = 1;
    sword.value = 5;
    sword.range = 1;
    sword.stats[1] = 3;   // blunt
    sword.stats[14] = 1;  // fire resistance
    pieces[41] = sword;
    pieces[30] = piece(2030, E::TYPE_WEAPON, E::GENRE_1HAND);
    pieces[44] = piece(2044, E::TYPE_WEAPON, E::GENRE_2HAND);
    pieces[46] = piece(2046, E::TYPE_WEAPON, E::GENRE_SPEAR);
    // The one piece here with a reload time, so a loadout's reload time of 3 can only come from
    // the bow.
    records::Piece bow = piece(2048, E::TYPE_WEAPON, E::GENRE_BOW);
    bow.projectile = 1;
    bow.reload = 3;
    bow.range = 6;
    pieces[48] = bow;
    records::Piece musket = piece(2050, E::TYPE_WEAPON, E::GENRE_MUSKET);
    musket.projectile = 2;
    pieces[50] = musket;
    pieces[51] = piece(2051, E::TYPE_WEAPON, E::GENRE_PISTOL);
    pieces[52] = piece(2052, E::TYPE_WEAPON, E::GENRE_STAFF);
    // These three have ordinary genres on purpose: the attack-cast test has to recognise them by
    // position.
    pieces[107] = piece(2107, E::TYPE_WEAPON, E::GENRE_2HAND);
    pieces[108] = piece(2108, E::TYPE_WEAPON, E::GENRE_SPEAR);
    pieces[111] = piece(2111, E::TYPE_WEAPON, E::GENRE_2HAND);

    records::Piece shield = piece(3112, E::TYPE_SHIELD, E::GENRE_SHIELD);
    shield.defense = 10;
    // The same stat as the human's resistance, so that a sum over two pieces can be checked: 2 + 4
    // = 6.
    shield.stats[10] = 4;  // slash resistance
    pieces[112] = shield;
    records::Piece armour = piece(4151, E::TYPE_ARMOR, E::GENRE_ARMOR);
    armour.defense = 20;
    armour.value = 7;
    pieces[151] = armour;
    records::Piece horse = piece(5221, E::TYPE_SPECIAL, E::GENRE_SPECIAL_HORSE);
    // Its height is left unset, so the mount makes a loadout wider but not higher.
    horse.largeur = 1;
    horse.value = 12;
    horse.range = 1;
    pieces[221] = horse;
    pieces[223] = piece(5223, E::TYPE_SPECIAL, E::GENRE_SPECIAL_BOAR);
    records::Piece totem = piece(5235, E::TYPE_SPECIAL, E::GENRE_SPECIAL);
    // Differs from the imp's 3 and the bow's 1, which shows which piece supplied the projectile.
    totem.projectile = 5;
    pieces[235] = totem;
    return pieces;
}

inline std::string definitions() {
    using records::text;
    std::string projectiles;
    // Id 4 is left out, so the fourth record has id 5. The loadout tests expect it in slot 5,
    // which tells a lookup by id from one by order.
    const std::pair<int, int> idAndType[] = {{1, 0}, {2, 0}, {3, 1}, {5, 1}};
    for (const auto& [id, type] : idAndType)
        projectiles += "<dict>" + text("id", std::to_string(id)) + text("effectType", std::to_string(type)) +
                       text("atkSlash", "-1") + "</dict>";
    std::string anims;
    for (int id = 1; id <= 31; ++id)
        anims += "<dict>" + text("id", std::to_string(id)) + text("animIdle", "SET" + std::to_string(id)) +
                 "</dict>";
    std::string pieces;
    // Goes through the map by rising position, which puts each piece at its own position in the
    // registry.
    for (const auto& [pos, p] : equipment()) pieces += p.record();
    // The stat and equipment helpers bring their own section keys; the projectile and animation
    // lists are wrapped here.
    return records::stats() +
           "<key>ModelProjectileEffect</key><dict><key>ModelProjectileEffects</key><array>" + projectiles +
           "</array></dict><key>ModelAnimEnum</key><dict><key>ModelAnim</key><array>" + anims +
           "</array></dict>" + records::equipment(pieces);
}


}  // namespace fixture

class ModelTest : public DefinitionTest {
protected:
    void SetUp() override {
        // Starts from an empty dictionary, so the default unit name is its only entry.
        KV_TextFactory::LANGUAGE = engine::PlistValue::dict();
        KV_TextFactory::LANGUAGE.set("DEFAULT_UNIT_NAME", engine::PlistValue::text("Recruits"));
        useDefinitions(fixture::definitions());
        // Comes after the definitions are loaded, since the registries are built from them.
        support::buildGameRegistries();
    }
    void TearDown() override {
        // The table outlives the test, so the name is removed here before the base class cleans
        // up.
        KV_TextFactory::LANGUAGE = engine::PlistValue::dict();
        DefinitionTest::TearDown();
    }
    // The piece at an equipment position.
    static ModelEquipement* at(int position) { return ModelEquipementEnum::EQUIPMENT[position]; }
    // A new item of the piece at position (0: the empty item).
    static engine::RefPtr<MetaEquipement> item(int quantity, int position) {
        // Position 0 passes null, and the item then points at the registry's entry 0. The returned
        // pointer owns the new item: a test that passes item(...).get() straight into a call may
        // use that address only until the statement ends.
        return engine::adopt(new MetaEquipement(quantity, position ? at(position) : nullptr));
    }
};

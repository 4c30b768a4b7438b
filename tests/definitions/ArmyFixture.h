#pragma once
// Army tests share a small equipment list: creatures of every footprint the squads care about
// (1 x 1, 2 wide, 3 high, 2 x 2) and one piece of each other kind, each with its own army value.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "../support/GameRegistries.h"
#include "DefinitionFixture.h"
#include "EquipmentRecords.h"
#include "definitions/MetaSquadSpeedEnum.h"
#include "definitions/ModelAnimEnum.h"
#include "definitions/ModelAttackEnum.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelEquipementEnum.h"
#include "definitions/ModelProjectileEffectEnum.h"
#include "definitions/ModelStatsEnum.h"
#include "engine/RefPtr.h"
#include "model/KV_MetaSquad.h"
#include "model/KV_MetaUnit.h"
#include "model/MetaEquipement.h"

namespace army {

enum Piece {
    SOLDIER = 1001,  // 1 x 1, value 10
    ORC = 1002,      // 1 x 1, value 20
    WAGON = 1003,    // 2 wide, 1 high, value 30
    TOWER = 1004,    // 1 wide, 3 high, value 40
    OGRE = 1005,     // 2 x 2, value 50
    SWORD = 2001,    // value 5
    AXE = 2002,      // value 6
    BOW = 2005,      // value 7
    BUCKLER = 3001,  // value 3
    MAIL = 4001,     // value 4
    HORSE = 5001,    // value 2
};

inline std::string pieces() {
    struct Row {
        int id, type, genre, largeur, hauteur, value;
    };
    const Row rows[] = {
        {SOLDIER, ModelEquipement::TYPE_CREATURE, 103, 1, 1, 10},
        {ORC, ModelEquipement::TYPE_CREATURE, 104, 1, 1, 20},
        {WAGON, ModelEquipement::TYPE_CREATURE, 103, 2, 1, 30},
        {TOWER, ModelEquipement::TYPE_CREATURE, 111, 1, 3, 40},
        {OGRE, ModelEquipement::TYPE_CREATURE, 104, 2, 2, 50},
        {SWORD, ModelEquipement::TYPE_WEAPON, ModelEquipement::GENRE_1HAND, 0, 0, 5},
        {AXE, ModelEquipement::TYPE_WEAPON, ModelEquipement::GENRE_2HAND, 0, 0, 6},
        {BOW, ModelEquipement::TYPE_WEAPON, ModelEquipement::GENRE_BOW, 0, 0, 7},
        {BUCKLER, ModelEquipement::TYPE_SHIELD, ModelEquipement::GENRE_SHIELD, 0, 0, 3},
        {MAIL, ModelEquipement::TYPE_ARMOR, ModelEquipement::GENRE_ARMOR, 0, 0, 4},
        {HORSE, ModelEquipement::TYPE_SPECIAL, ModelEquipement::GENRE_SPECIAL_HORSE, 0, 0, 2},
    };
    std::string out;
    for (const Row& r : rows) {
        records::Piece p;
        p.id = r.id;
        p.type = r.type;
        p.genre = r.genre;
        p.largeur = r.largeur;
        p.hauteur = r.hauteur;
        p.value = r.value;
        out += p.record();
    }
    return records::equipment(out);
}


inline void setSlot(MetaPlayerEquipement& loadout, void (MetaPlayerEquipement::*set)(const MetaEquipement*),
                    int definitionId) {
    if (definitionId < 0) return;
    MetaEquipement item(1, ModelEquipementEnum::GetFromId(definitionId));
    (loadout.*set)(&item);
}

// A unit type of the given pieces (-1: slot left empty).
inline engine::RefPtr<KV_MetaUnit> unit(int id, int creature, int weapon = -1, int shield = -1,
                                        int armor = -1, int special = -1,
                                        const std::string& name = "Guards") {
    auto u = engine::adopt(new KV_MetaUnit(id));
    u->name = name;
    setSlot(*u->loadout, &MetaPlayerEquipement::set_creatureEquip, creature);
    setSlot(*u->loadout, &MetaPlayerEquipement::set_weaponEquip, weapon);
    setSlot(*u->loadout, &MetaPlayerEquipement::set_shieldEquip, shield);
    setSlot(*u->loadout, &MetaPlayerEquipement::set_armorEquip, armor);
    setSlot(*u->loadout, &MetaPlayerEquipement::set_specialEquip, special);
    return u;
}

inline engine::RefPtr<MetaEquipement> item(int quantity, int definitionId) {
    return engine::adopt(new MetaEquipement(quantity, ModelEquipementEnum::GetFromId(definitionId)));
}

// The ids of the eighteen cells, cell 0 first.
inline std::vector<int> cellIds(const KV_MetaSquad& squad) {
    std::vector<int> ids;
    for (const auto& cell : squad.cells) ids.push_back(cell->id);
    return ids;
}

// The ids of an empty squad's cells with the given (cell, id) pairs set.
inline std::vector<int> cellsWith(std::initializer_list<std::pair<int, int>> set) {
    std::vector<int> ids(KV_MetaSquad::CELL_COUNT, -1);
    for (auto [cell, id] : set) ids[static_cast<std::size_t>(cell)] = id;
    return ids;
}

}  // namespace army

class ArmyTest : public DefinitionTest {
protected:
    void SetUp() override {
        useDefinitions(records::stats() + army::pieces());
        support::buildGameRegistries();
    }
};

/*
 * Exercises the five-slot loadout: sums over the pieces, the choice of attack and projectile,
 * copying, the text form and the genre tests of single items. The tests run on a fixture that
 * loads a small definition file and builds the registries, so that item(quantity, position) can
 * make a piece from its position. A test fills a loadout with such items, reads the derived
 * values, and may then replace a slot, copy the loadout or decode a record to see that those
 * values follow. Tests that need other definitions load them first, build the registries again,
 * and make their items after that, because a position is looked up in the registry as it stands at
 * the call.
 */
#include <memory>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "model/MetaPlayerEquipement.h"

using Loadout = ModelTest;

TEST_F(Loadout, FiveEmptyItemsAddNothingAndTakeTheWeaponsEmptyAttackAndProjectile) {
    MetaPlayerEquipement empty;
    EXPECT_EQ(empty.get_largeur(), 0);
    EXPECT_EQ(empty.get_hauteur(), 0);
    EXPECT_EQ(empty.get_Value(), 0);
    EXPECT_EQ(empty.get_Range(), 0);
    EXPECT_EQ(empty.get_Defense(), 0);
    EXPECT_EQ(empty.get_reloadTime(), 0);
    for (int v : empty.get_stats()->values()) EXPECT_EQ(v, 0);
    // Compared by pointer: an empty slot points at the registry's entry 0 instead of holding null,
    // so code that walks the slots can read a definition from an empty one too.
    for (int slot = 0; slot < MetaPlayerEquipement::SLOT_COUNT; ++slot)
        EXPECT_EQ(empty.definitionAt(slot), ModelEquipementEnum::EQUIPMENT[0]) << slot;
    EXPECT_EQ(empty.get_attack(), ModelAttackEnum::MODELATTACK[0]);
    EXPECT_EQ(empty.get_effect(), ModelProjectileEffectEnum::MODELPROJECTILEEFFECT[0]);
}

TEST_F(Loadout, ValuesAreSumsOverTheFivePieces) {
    // human (1x1, life 100, cost 10, range 1, slash 5, slash resist 2), sword (cost 5, range 1,
    // blunt 3, fire resist 1), shield (life 10, slash resist 4), armour (life 20, cost 7),
    // horse (1x0, cost 12, range 1)
    MetaPlayerEquipement loadout(item(1, 1).get(), item(1, 41).get(), item(1, 112).get(), item(1, 151).get(),
                                 item(1, 221).get());
    // Width and height are summed apart: the human gives 1x1 and the horse 1x0, so the loadout is
    // 2 wide and still 1 high.
    EXPECT_EQ(loadout.get_largeur(), 2);
    EXPECT_EQ(loadout.get_hauteur(), 1);
    // 10 (human) + 5 (sword) + 7 (armour) + 12 (horse) = 34; the shield sets no value.
    EXPECT_EQ(loadout.get_Value(), 34);
    EXPECT_EQ(loadout.get_Range(), 3);
    // 100 (human) + 10 (shield) + 20 (armour) = 130.
    EXPECT_EQ(loadout.get_Defense(), 130);
    EXPECT_EQ(loadout.get_SlashAttack(), 5);
    EXPECT_EQ(loadout.get_BluntAttack(), 3);
    // Two pieces share this stat: 2 from the human and 4 from the shield.
    EXPECT_EQ(loadout.get_SlashResist(), 6);
    EXPECT_EQ(loadout.get_FireResist(), 1);
    EXPECT_EQ(loadout.get_HolyResist(), 0);

    // Indexed by stat id - 1. Ids 1 to 10 are the attacks and 11 to 20 the resistances, so the 6
    // at index 10 is slash resistance (id 11) and the 1 at index 14 is fire resistance (id 15).
    const int expected[20] = {5, 3, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    for (int id = 1; id <= 20; ++id) EXPECT_EQ(loadout.get_stats()->valueOfId(id), expected[id - 1]) << id;
    // Both calls hand over a new array that the caller must free, hence the unique_ptr<int[]>,
    // which releases it with delete[].
    std::unique_ptr<int[]> attacks(loadout.new_GetAtkStatesArry());
    std::unique_ptr<int[]> resists(loadout.new_GetRssStatesArry());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(attacks[static_cast<std::size_t>(i)], expected[i]) << i;
        // The resistance array starts again at 0: its entry 4 is stat id 15, which is
        // expected[14].
        EXPECT_EQ(resists[static_cast<std::size_t>(i)], expected[10 + i]) << i;
    }

    // Swapping the sword for the bow: its reload time and range count, the sword's stats go.
    loadout.set_weaponEquip(item(1, 48).get());
    EXPECT_EQ(loadout.get_reloadTime(), 3);
    // 1 (human) + 6 (bow) + 1 (horse) = 8; the sword's 1 has gone.
    EXPECT_EQ(loadout.get_Range(), 8);
    EXPECT_EQ(loadout.get_stats()->valueOfId(2), 0);
    EXPECT_EQ(loadout.get_stats()->valueOfId(15), 0);
    // Still 2 + 4, since the human and the shield stay in their slots when the weapon changes.
    EXPECT_EQ(loadout.get_stats()->valueOfId(11), 6);
}

TEST_F(Loadout, SettingASlotCopiesTheItemAndNeverSharesIt) {
    engine::RefPtr<MetaEquipement> inventory = item(4, 41);
    MetaPlayerEquipement loadout;
    loadout.set_weaponEquip(inventory.get());
    // The slot holds an item object of its own, while the definition below is the same registry
    // pointer in both: an item is copied, a definition is shared.
    EXPECT_NE(loadout.get_weaponEquip(), inventory.get());
    EXPECT_EQ(loadout.get_weaponEquip()->quantity, 4);
    EXPECT_EQ(loadout.get_weaponEquip()->definition, at(41));
    // Quantity does not multiply stats: four swords still give the blunt 3 of one piece.
    EXPECT_EQ(loadout.get_stats()->get_bluntAttack(), 3);

    // Changing the source item after it was set must not reach the slot, which keeps the 4 it was
    // given.
    inventory->quantity = 1;
    EXPECT_EQ(loadout.get_weaponEquip()->quantity, 4);
    EXPECT_EQ(inventory->definition, at(41));

    MetaPlayerEquipement copy;
    copy.Copy(loadout);
    // Copy duplicates the items as well, so the two loadouts can be changed apart from each other.
    EXPECT_NE(copy.get_weaponEquip(), loadout.get_weaponEquip());
    EXPECT_EQ(copy.get_weaponEquip()->quantity, 4);
    EXPECT_EQ(copy.get_stats()->get_bluntAttack(), 3);
    // Setting null empties the slot by putting the empty item there. The copy made before still
    // has its sword.
    loadout.set_weaponEquip(nullptr);
    EXPECT_EQ(loadout.get_weaponEquip()->definition, ModelEquipementEnum::EQUIPMENT[0]);
    EXPECT_EQ(copy.get_weaponEquip()->definition, at(41));
}

TEST_F(Loadout, AnUntouchedSlotHandedOutIsTheSlotItself) {
    MetaPlayerEquipement fresh;
    MetaEquipement* weapon = fresh.get_weaponEquip();
    // Repeated calls return the same object, so a change made through the pointer stays in the
    // loadout. The encoded text and the copy below both depend on that.
    EXPECT_EQ(fresh.get_weaponEquip(), weapon);
    weapon->quantity = -1;  // as the editor marks a unit type being made
    // Each slot is written as quantity[M]definition id, and the slots are joined by [PE] in the
    // order creature, weapon, shield, armour, special. An empty slot has id -1, so the weapon
    // reads -1[M]-1 while its neighbours read 0[M]-1.
    EXPECT_EQ(fresh.Encode(), "0[M]-1[PE]-1[M]-1[PE]0[M]-1[PE]0[M]-1[PE]0[M]-1");
    MetaPlayerEquipement copy;
    copy.Copy(fresh);
    // A quantity of -1 on an empty item is content too and has to survive the copy; it must not be
    // reset to 0 because the slot has no piece.
    EXPECT_EQ(copy.get_weaponEquip()->quantity, -1);

    // Copying a loadout whose slots were never touched empties a full one, stats included.
    MetaPlayerEquipement full(item(1, 1).get(), item(2, 41).get(), item(1, 112).get(), item(1, 151).get(),
                              item(1, 221).get());
    // Taken before the copy, so that the check below can tell a list refreshed in place from a new
    // one. Code that holds on to this pointer sees the new sums.
    MetaStatsList* stats = full.get_stats();
    EXPECT_EQ(stats->get_slashAttack(), 5);
    full.Copy(MetaPlayerEquipement());
    EXPECT_EQ(full.Encode(), "0[M]-1[PE]0[M]-1[PE]0[M]-1[PE]0[M]-1[PE]0[M]-1");
    EXPECT_EQ(full.get_stats(), stats);
    for (int v : stats->values()) EXPECT_EQ(v, 0);
    EXPECT_EQ(full.get_Value(), 0);
}

TEST_F(Loadout, AttackAndProjectileChoice) {
    // The two expected slots are chosen by different orders. The attack comes from the creature,
    // then the weapon. The projectile comes from the creature, then the special piece, then the
    // weapon. Slot 0 is expected when no piece supplies one.
    struct Case {
        int creature, weapon, special;
        int attackSlot;      // MODELATTACK slot expected
        int projectileSlot;  // MODELPROJECTILEEFFECT slot expected
    };
    // Row 4 gives all three pieces a projectile (imp 3, totem 5, bow 1) and the imp's wins. With
    // the human, who has none, the totem's 5 is taken. With the horse in place of the totem, the
    // bow's 1 is left.
    const Case cases[] = {
        {1, 41, 0, 5, 0},    // the human's own attack beats the sword's
        {2, 41, 0, 1, 0},    // the orc has none: the sword's
        {2, 0, 0, 0, 0},     // nobody has one
        {3, 48, 235, 0, 3},  // the creature's projectile first
        {1, 48, 235, 5, 5},  // then the special piece's
        {1, 48, 221, 5, 1},  // then the weapon's
    };
    for (const auto& c : cases) {
        // Position 0 makes the empty item, so a row can leave out its weapon or special piece
        // without passing null; shield and armour are null in all rows.
        MetaPlayerEquipement loadout(item(1, c.creature).get(), item(1, c.weapon).get(), nullptr, nullptr,
                                     item(1, c.special).get());
        EXPECT_EQ(loadout.get_attack(), ModelAttackEnum::MODELATTACK[c.attackSlot])
            << c.creature << "/" << c.weapon;
        EXPECT_EQ(loadout.get_effect(), ModelProjectileEffectEnum::MODELPROJECTILEEFFECT[c.projectileSlot])
            << c.creature << "/" << c.weapon << "/" << c.special;
    }
}

TEST_F(Loadout, RecordTextDecodesIntoTheSlotsAndAnUnknownPieceIsTheEmptyItem) {
    MetaPlayerEquipement loadout;
    const MetaEquipement* slotBefore = loadout.get_shieldEquip();
    // The number after [M] is a definition id, not a position: 2041 is the sword at position 41.
    // No record has the id 777.
    loadout.Decode("1[M]1001[PE]4[M]2041[PE]2[M]777[PE]1[M]4151[PE]0[M]-1");
    EXPECT_EQ(loadout.get_shieldEquip(), slotBefore);  // decoded into the existing slot objects
    EXPECT_EQ(loadout.get_creatureEquip()->definition, at(1));
    EXPECT_EQ(loadout.get_weaponEquip()->definition, at(41));
    EXPECT_EQ(loadout.get_weaponEquip()->quantity, 4);
    EXPECT_EQ(loadout.get_shieldEquip()->definition, ModelEquipementEnum::EQUIPMENT[0]);
    // The unknown id loses its piece but keeps its quantity.
    EXPECT_EQ(loadout.get_shieldEquip()->quantity, 2);
    EXPECT_EQ(loadout.get_armorEquip()->definition, at(151));
    EXPECT_EQ(loadout.get_specialEquip()->definition, ModelEquipementEnum::EQUIPMENT[0]);
    // The sums are up to date after decoding, with no further call: 5 from the human, 3 from the
    // sword.
    EXPECT_EQ(loadout.get_stats()->get_slashAttack(), 5);
    EXPECT_EQ(loadout.get_stats()->get_bluntAttack(), 3);
    // The unknown 777 is written back as -1, so the text is not the one that was read, though the
    // quantity 2 is kept.
    EXPECT_EQ(loadout.Encode(), "1[M]1001[PE]4[M]2041[PE]2[M]-1[PE]1[M]4151[PE]0[M]-1");
}

TEST_F(Loadout, ItemTypeTestsAndTheAttackCastWeapons) {
    struct Case {
        int position;
        bool oneHand, twoHand, bow, musket, pistol, spear, staff, artillery, horse, boar, cast;
    };
    // The cast column does not follow the genre. Positions 44 and 107 are both two-handed and 46
    // and 108 both spears, yet only 107, 108 and 111 are attack-cast weapons. Position 26 has an
    // artillery genre of its own that the artillery test does not accept.
    const Case cases[] = {
        {0, true, false, false, false, false, false, false, false, false, false, false},  // empty item is 1H
        {41, true, false, false, false, false, false, false, false, false, false, false},
        {44, false, true, false, false, false, false, false, false, false, false, false},
        {48, false, false, true, false, false, false, false, false, false, false, false},
        {50, false, false, false, true, false, false, false, false, false, false, false},
        {51, false, false, false, false, true, false, false, false, false, false, false},
        {46, false, false, false, false, false, true, false, false, false, false, false},
        {52, false, false, false, false, false, false, true, false, false, false, false},
        {25, false, false, false, false, false, false, false, true, false, false, false},
        {26, false, false, false, false, false, false, false, false, false, false, false},
        {221, false, false, false, false, false, false, false, false, true, false, false},
        {223, false, false, false, false, false, false, false, false, false, true, false},
        {107, false, true, false, false, false, false, false, false, false, false, true},
        {108, false, false, false, false, false, true, false, false, false, false, true},
        {111, false, true, false, false, false, false, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        engine::RefPtr<MetaEquipement> e = item(1, c.position);
        EXPECT_EQ(e->is1Hand(), c.oneHand) << c.position;
        EXPECT_EQ(e->is2Hand(), c.twoHand) << c.position;
        EXPECT_EQ(e->isBow(), c.bow) << c.position;
        EXPECT_EQ(e->isMusket(), c.musket) << c.position;
        EXPECT_EQ(e->isPistol(), c.pistol) << c.position;
        EXPECT_EQ(e->isSpear(), c.spear) << c.position;
        EXPECT_EQ(e->isStaff(), c.staff) << c.position;
        EXPECT_EQ(e->isArtillery(), c.artillery) << c.position;
        EXPECT_EQ(e->isHorse(), c.horse) << c.position;
        EXPECT_EQ(e->isBoar(), c.boar) << c.position;
        EXPECT_EQ(e->IsAttackCastWeapon(), c.cast) << c.position;
        // No row is a flag, so this one needs no column.
        EXPECT_FALSE(e->isFlag()) << c.position;
    }
}

TEST_F(Loadout, AnEmptyOrUnholdableFixedSlotMatchesNoItem) {
    // Three records only: positions 107, 108 and 111 are empty. Then a file whose 107th record has
    // id -1. Neither may make the empty item an attack-cast weapon.
    useDefinitions(
        records::equipment(fixture::piece(2001, 1, 1).record() + fixture::piece(2002, 1, 1).record()));
    // The set-up has already built the registries from the full file, so they are built again for
    // the definitions just loaded.
    support::buildGameRegistries();
    // The empty item, made from a null definition. It would match if an unfilled fixed position
    // were compared with it as though both were the same piece.
    EXPECT_FALSE(item(0, 0)->IsAttackCastWeapon());
    EXPECT_FALSE(item(0, 1)->IsAttackCastWeapon());

    std::string list;
    // Ids run from 9001 to 9111, except that position 107 gets -1, the id an empty slot is written
    // with. A comparison by id alone would then match the empty item.
    for (int pos = 1; pos <= 111; ++pos) list += fixture::piece(pos == 107 ? -1 : 9000 + pos, 1, 1).record();
    useDefinitions(records::equipment(list));
    support::buildGameRegistries();
    // Makes sure that the record with id -1 was loaded at all; without it the next check would
    // pass for the wrong reason.
    ASSERT_EQ(ModelEquipementEnum::EQUIPMENT[107]->id, -1);
    EXPECT_FALSE(item(0, 0)->IsAttackCastWeapon());
    // This filler has the same type and genre as the others and the id 9108, so it is its position
    // that makes it an attack-cast weapon.
    EXPECT_TRUE(item(0, 108)->IsAttackCastWeapon());
}

TEST_F(Loadout, SpecialEffectsInSlotOrderWithoutEmptySlots) {
    // An effects text is a run of pairs, kind then number, joined by [KK]. For the weapon, 7 and 1
    // give STATS_MODI[1], and 8 and 2 give TIME_EFFECT[2]; for the special piece, 1 and 2 give
    // AURA[2]. A kind of -1 leaves that slot empty.
    auto withEffects = [](int id, int type, int genre, const std::string& effects) {
        records::Piece p = fixture::piece(id, type, genre);
        p.effects = effects;
        return p.record();
    };
    using E = ModelEquipement;
    // Records take positions in the order they are written, so these five are positions 1 to 5
    // whatever their ids, and item(1, 2) is the staff.
    useDefinitions(records::stats() + records::effects() +
                   records::equipment(withEffects(1001, E::TYPE_CREATURE, 103, "-1[KK]0[KK]8[KK]3") +
                                      withEffects(2052, E::TYPE_WEAPON, 7, "7[KK]1[KK]8[KK]2") +
                                      withEffects(3112, E::TYPE_SHIELD, 300, "") +
                                      withEffects(4151, E::TYPE_ARMOR, 200, "7[KK]2[KK]7[KK]3") +
                                      withEffects(5235, E::TYPE_SPECIAL, 500, "1[KK]2")));
    support::buildGameRegistries();
    MetaPlayerEquipement loadout(item(1, 1).get(), item(1, 2).get(), item(1, 3).get(), item(1, 4).get(),
                                 item(1, 5).get());

    const std::vector<SpecialEffect*> expected = {
        TimedEffectEnum::TIME_EFFECT[3],  // the creature's slot 1, its slot 0 being empty
        StatsModifierEnum::STATS_MODI[1],
        TimedEffectEnum::TIME_EFFECT[2],
        StatsModifierEnum::STATS_MODI[2],
        StatsModifierEnum::STATS_MODI[3],
        AuraEnum::AURA[2],
    };
    // Without this, a registry entry that failed to load would be null on both sides of the
    // comparison and pass.
    for (SpecialEffect* e : expected) ASSERT_NE(e, nullptr);
    EXPECT_EQ(loadout.get_specialEffect(), expected);
    // Casting time: -2 (weapon) and -3 (armour); the life modifier does not count.
    EXPECT_EQ(loadout.get_CastTimeReduction(), -5);
    // Only the staff reloads: at the pace of its casting effect 2, cooldown 4.
    EXPECT_EQ(loadout.get_reloadTime(), 4);

    EXPECT_TRUE(MetaPlayerEquipement().get_specialEffect().empty());
    EXPECT_EQ(MetaPlayerEquipement().get_CastTimeReduction(), 0);
}

TEST_F(Loadout, StatKindsOutsideOneToTwentyAreSkippedWhenSumming) {
    // Kinds of id 0 and 21 in the stat section: the sums must still land on ids 1 to 20 only.
    std::string stats = records::stats();
    // Ends with the closing tag that it replaces below, so the array is still closed exactly once.
    const std::string odd =
        "<dict>" + records::text("id", "21") + "</dict><dict>" + records::text("id", "0") + "</dict></array>";
    // The last closing tag ends the list of kinds, so the two odd entries go in after the twenty
    // regular ones; 8 is the length of "</array>".
    stats.replace(stats.rfind("</array>"), 8, odd);
    useDefinitions(stats + records::equipment(fixture::equipment()[1].record()));
    support::buildGameRegistries();
    // Twenty regular kinds and two odd ones: this proves that the odd ones were loaded, so the
    // sums below really have to skip them.
    ASSERT_EQ(ModelStatsEnum::ALL.size(), 22u);
    MetaPlayerEquipement loadout(item(1, 1).get(), nullptr, nullptr, nullptr, nullptr);
    // The human is the only piece: slash 5 at id 1, slash resistance 2 at id 11, and 0 at the
    // other ids.
    for (int id = 1; id <= 20; ++id)
        EXPECT_EQ(loadout.get_stats()->valueOfId(id), id == 1 ? 5 : id == 11 ? 2 : 0) << id;
    EXPECT_EQ(loadout.get_stats()->valueOfId(21), 0);
}

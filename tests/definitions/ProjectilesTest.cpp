/*
 * Loads projectile effects from property-list text and checks how their keys become fields, what
 * lookups return when nothing matches, and when a projectile has infinite range. projectile()
 * writes one record and projectiles() wraps the joined records for useDefinitions(), after which
 * instance() builds the table. Unlike equipment, the records are placed in the table by id and not
 * by their order in the text. The range tests also show that one record's answer can depend on
 * whether another slot is filled.
 */
#include <string>

#include "DefinitionFixture.h"
#include "EquipmentRecords.h"
#include "definitions/ModelProjectileEffectEnum.h"
#include "definitions/ModelStatsEnum.h"
#include "model/MetaStatsList.h"

namespace {
using records::text;

// The id and effect type are always written, while further keys come ready-made in more, so a
// record can leave out any other key.
std::string projectile(int id, int type, const std::string& more = "") {
    return "<dict>" + text("id", std::to_string(id)) + text("effectType", std::to_string(type)) + more +
           "</dict>";
}
std::string projectiles(const std::string& recordsXml) {
    return "<key>ModelProjectileEffect</key><dict><key>ModelProjectileEffects</key><array>" + recordsXml +
           "</array></dict>";
}
}  // namespace

using Projectiles = DefinitionTest;

TEST_F(Projectiles, RecordsReadTheirKeysAndASlashOfMinusOneMeansNoStats) {
    // Record 4 has no atkSlash key and still gets its stats; an explicit -1, as in record 1, is
    // what suppresses them. Record 23 gives an empty effectAnimId to tell it from the default
    // entry's "-".
    useDefinitions(
        records::stats() +
        projectiles(projectile(4, 0,
                               text("effectAnimId", "ID_FX_CANNONBALL") +
                                   text("onHitAnimId", "ID_FX_CANNON_EXPLODE") + text("offsetY", "120.5") +
                                   text("startOffsetY", "-20") + text("ap", "{0.5,0.25}") +
                                   text("attackSoundA", "SFX_A") + text("attackSoundACount", "3") +
                                   text("attackSoundB", "SFX_B") + text("attackSoundBCount", "2") +
                                   text("atkExplosion", "40") + text("rssHoly", "7")) +
                    projectile(1, 0, text("atkSlash", "-1") + text("atkFire", "30")) +
                    projectile(23, 0, text("effectAnimId", ""))));
    ModelStatsEnum::instance();
    ModelProjectileEffectEnum::instance();

    // The slot equals the record's id, 4, although this record comes first in the text.
    ModelProjectileEffect* ball = ModelProjectileEffectEnum::MODELPROJECTILEEFFECT[4];
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->effectAnimId, "ID_FX_CANNONBALL");
    EXPECT_EQ(ball->onHitAnimId, "ID_FX_CANNON_EXPLODE");
    EXPECT_DOUBLE_EQ(ball->offsetY, 120.5);
    EXPECT_DOUBLE_EQ(ball->startOffsetY, -20);
    EXPECT_EQ(ball->ap, engine::Vec2(0.5f, 0.25f));
    EXPECT_EQ(ball->attackSoundA, "SFX_A");
    EXPECT_EQ(ball->attackSoundACount, 3);
    EXPECT_EQ(ball->attackSoundB, "SFX_B");
    EXPECT_EQ(ball->attackSoundBCount, 2);
    ASSERT_NE(ball->stats, nullptr);
    // The explosion value lands on stat id 4 and the holy resistance on stat id 20; stats whose
    // keys are absent read 0.
    for (int id = 1; id <= 20; ++id)
        EXPECT_EQ(ball->stats->valueOfId(id), id == 4 ? 40 : id == 20 ? 7 : 0) << id;

    // The fire value is present but never read: the spell has no attack values at all.
    EXPECT_EQ(ModelProjectileEffectEnum::GetFromId(1)->stats, nullptr);

    ModelProjectileEffect* bare = ModelProjectileEffectEnum::GetFromId(23);
    // An absent ap key reads as the point (0, 0).
    EXPECT_EQ(bare->ap, engine::Vec2(0, 0));
    EXPECT_EQ(bare->effectAnimId, "");

    ModelProjectileEffect* none = ModelProjectileEffectEnum::MODELPROJECTILEEFFECT[0];
    EXPECT_EQ(none->id, -1);
    EXPECT_EQ(none->effectType, -1);
    EXPECT_EQ(none->effectAnimId, "-");
    EXPECT_EQ(none->attackSoundA, "-");
    EXPECT_EQ(none->stats, nullptr);
    // An unknown id gives the default entry, and so does GetFromSlot() for slots 50 and 7, where
    // no record was placed.
    EXPECT_EQ(ModelProjectileEffectEnum::GetFromId(99), none);
    EXPECT_EQ(ModelProjectileEffectEnum::GetFromSlot(50), none);
    EXPECT_EQ(ModelProjectileEffectEnum::GetFromSlot(7), none);
}

TEST_F(Projectiles, InfiniteRangeByEffectTypeOrByTheIdOfTheBoltInSlot24) {
    std::string list;
    // Ids start at type + 1 because slot 0 holds the default entry, and they stop at 17, clear of
    // slot 24.
    for (int type = 0; type <= 16; ++type) list += projectile(type + 1, type);  // ids 1 to 17
    useDefinitions(projectiles(list + projectile(24, ModelProjectileEffect::TYPE_PROJECTILE)));
    ModelProjectileEffectEnum::instance();

    const bool infinite[17] = {false, false, true, true,  false, true, true, true, true,
                               true,  true,  true, false, false, true, true, false};
    for (int type = 0; type <= 16; ++type)
        EXPECT_EQ(ModelProjectileEffectEnum::GetFromId(type + 1)->IsInfiniteRange(), infinite[type]) << type;
    // TYPE_PROJECTILE has no infinite range by itself, as the next test shows with record 3, so
    // here the answer comes from the id 24.
    EXPECT_TRUE(ModelProjectileEffectEnum::GetFromId(24)->IsInfiniteRange());
    // The default entry has id -1 and effect type -1, and matches neither rule.
    EXPECT_FALSE(ModelProjectileEffectEnum::MODELPROJECTILEEFFECT[0]->IsInfiniteRange());
}

TEST_F(Projectiles, AnEmptySlot24GivesNobodyInfiniteRange) {
    // A record of id -1 is kept out of the table; it must not pass for the missing bolt, whose
    // place the default entry (also id -1) would otherwise take.
    useDefinitions(projectiles(projectile(-1, ModelProjectileEffect::TYPE_PROJECTILE) +
                               projectile(3, ModelProjectileEffect::TYPE_PROJECTILE)));
    ModelProjectileEffectEnum::instance();
    ASSERT_EQ(ModelProjectileEffectEnum::ALL.size(), 2u);
    // The record of id -1 is reached through ALL, since it has no slot of its own. If the empty
    // slot 24 were replaced by the default entry, comparing ids would find -1 equal to -1 and
    // wrongly grant infinite range.
    EXPECT_FALSE(ModelProjectileEffectEnum::ALL[0]->IsInfiniteRange());
    EXPECT_FALSE(ModelProjectileEffectEnum::GetFromId(3)->IsInfiniteRange());
    EXPECT_FALSE(ModelProjectileEffectEnum::MODELPROJECTILEEFFECT[0]->IsInfiniteRange());
}

/*
 * Supplies sound and music ids, some fixed and some drawn at random with lrand48(), whose seed
 * therefore decides the sequence.
 */
#include "app/KV_SfxFactory.h"

#include <cstdlib>
#include <vector>

#include "app/KVUtils.h"

std::string KV_SfxFactory::GetOKSoundId() {
    return "SFX_SYS_BUTTON";
}

std::string KV_SfxFactory::GetEuipSoundId() {
    return "SFX_SYS_EQUIPMENT";
}

std::string KV_SfxFactory::GetRandomSndId(const std::string& id, int n) {
    if (n < 1) return id;
    // With n = 3 the remainder is 0 to 2, so the suffix runs from _1 to _3.
    return id + "_" + std::to_string(lrand48() % n + 1);
}

std::string KV_SfxFactory::GetRandomMusicId() {
    static const std::vector<std::string> battleTracks = {"MUSIC_BTL_1", "MUSIC_BTL_2", "MUSIC_BTL_3",
                                                          "MUSIC_BTL_4"};
    return KVUtils::PickRandomIn(battleTracks, "-");
}

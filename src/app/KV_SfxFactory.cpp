/*
 * Supplies sound ids as text. PlayRandomSnd goes one step further and hands the finished id to
 * playSound.
 */
#include "app/KV_SfxFactory.h"

#include <cstdlib>
#include <vector>

#include "app/KVUtils.h"
#include "app/Sound.h"

std::string KV_SfxFactory::GetOKSoundId() {
    return "SFX_SYS_BUTTON";
}

std::string KV_SfxFactory::GetEuipSoundId() {
    return "SFX_SYS_EQUIPMENT";
}

std::string KV_SfxFactory::GetRandomSndId(const std::string& id, int n) {
    if (n < 1) return id;
    return id + "_" + std::to_string(lrand48() % n + 1);
}

void KV_SfxFactory::PlayRandomSnd(std::string_view id, int n) {
    // With n = 5 the remainder is 0 to 4, so variant is 1 to 5; 0 stays free to mean "no suffix",
    // and then nothing is drawn.
    const long variant = n < 1 ? 0 : lrand48() % n + 1;
    if (!g_isSoundOn) return;
    std::string name(id);
    if (variant > 0) {
        name.push_back('_');
        name += std::to_string(variant);
    }
    playSound(name);
}

std::string KV_SfxFactory::GetRandomMusicId() {
    static const std::vector<std::string> battleTracks = {"MUSIC_BTL_1", "MUSIC_BTL_2", "MUSIC_BTL_3",
                                                          "MUSIC_BTL_4"};
    return KVUtils::PickRandomIn(battleTracks, "-");
}

#pragma once
// Names the common interface sounds and draws random variants of a sound id.
#include <string>
#include <string_view>

#include "app/Singleton.h"

class KV_SfxFactory : public Singleton<KV_SfxFactory> {
public:
    // The confirmation sound of every button.
    static std::string GetOKSoundId();
    // Equipment dropped on a unit in the unit editor.
    static std::string GetEuipSoundId();
    // id when n < 1, otherwise one of id_1 .. id_n, uniformly.
    static std::string GetRandomSndId(const std::string& id, int n);
    // Plays one of the variants of id as GetRandomSndId picks it. The variant is drawn from the
    // battle's random sequence also while sound is off, so that a battle comes out the same with
    // and without sound; only the name is not built then.
    static void PlayRandomSnd(std::string_view id, int n);
    // One of the four battle tracks.
    static std::string GetRandomMusicId();

private:
    friend class Singleton<KV_SfxFactory>;
    KV_SfxFactory() = default;
};

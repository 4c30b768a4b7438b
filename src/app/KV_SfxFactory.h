#pragma once
// Names the common interface sounds and draws random variants of a sound id.
#include <string>

#include "app/Singleton.h"

class KV_SfxFactory : public Singleton<KV_SfxFactory> {
  public:
    // The confirmation sound of every button.
    static std::string GetOKSoundId();
    // Equipment dropped on a unit in the unit editor.
    static std::string GetEuipSoundId();
    // id when n < 1, otherwise one of id_1 .. id_n, uniformly.
    static std::string GetRandomSndId(const std::string& id, int n);
    // One of the four battle tracks.
    static std::string GetRandomMusicId();

  private:
    friend class Singleton<KV_SfxFactory>;
    KV_SfxFactory() = default;
};

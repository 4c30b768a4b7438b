/*
 * Holds the player's sound, music and language choices and keeps the sound code and the text
 * factory in line with them. Each setter stores the value and applies it at once, and Decode goes
 * through the same setters, so a loaded record takes effect as it is read. The setters do not
 * save: a change lasts only once SaveLocal has run.
 */
#include "model/KV_GamePrefs.h"

#include <algorithm>
#include <vector>

#include "app/KV_TextFactory.h"
#include "app/Sound.h"
#include "definitions/DefinitionText.h"
#include "engine/UserDefault.h"

namespace {
// Positions in the stored record. They must match the order in Encode, and moving one would
// misread records already on a device.
enum Field { LANGUAGE = 0, MUSIC_ON = 1, SOUND_ON = 2, SOUND_VOLUME = 3, MUSIC_VOLUME = 4 };

// A stored volume outside 0 to 100 plays at the nearest end.
float fractionOf(int32_t volume) {
    // 250 plays as 1.0 and -5 as 0.0, but the setters keep the number as given, and Encode writes
    // it that way.
    return static_cast<float>(std::clamp<int32_t>(volume, 0, 100)) / 100.0f;
}
}  // namespace

void KV_GamePrefs::SetSoundOn(bool on) {
    soundOn = on;
    g_isSoundOn = on;
    if (!on) stopAllSounds();
}

void KV_GamePrefs::SetMusicOn(bool on) {
    musicOn = on;
    g_isMusicOn = on;
    if (!on) stopBackgroundMusic();
}

void KV_GamePrefs::SetSoundVolume(int32_t volume) {
    soundVolume = volume;
    setSoundVolume(fractionOf(volume));
}

void KV_GamePrefs::SetMusicVolume(int32_t volume) {
    musicVolume = volume;
    setMusicVolume(fractionOf(volume));
}

void KV_GamePrefs::SetLanguage(int32_t l) {
    language = l;
    UpdateLanguage();
}

void KV_GamePrefs::UpdateLanguage() {
    Singleton<KV_TextFactory>::instance().en_text_factory_language = language;
}

std::string KV_GamePrefs::Encode() const {
    return std::to_string(language) + SEPARATOR + (musicOn ? "1" : "0") + SEPARATOR + (soundOn ? "1" : "0") +
           SEPARATOR + std::to_string(soundVolume) + SEPARATOR + std::to_string(musicVolume);
}

void KV_GamePrefs::Decode(const std::string& text) {
    std::vector<std::string> fields;
    split(text, SEPARATOR, fields);
    // The fallback is for absent fields only. The text 1#0 gives language 1 and music off, with
    // sound on and both volumes at 100. A switch is on for exactly 1, so 2 reads as off.
    const auto read = [&fields](std::size_t i, int32_t firstStart) {
        return i < fields.size() ? _ToInt(fields[i]) : firstStart;
    };
    SetLanguage(read(LANGUAGE, DEFAULT_LANGUAGE));
    SetMusicOn(read(MUSIC_ON, 1) == 1);
    SetSoundOn(read(SOUND_ON, 1) == 1);
    SetSoundVolume(read(SOUND_VOLUME, DEFAULT_VOLUME));
    SetMusicVolume(read(MUSIC_VOLUME, DEFAULT_VOLUME));
}

bool KV_GamePrefs::IsComplete(const std::string& text) {
    std::vector<std::string> fields;
    split(text, SEPARATOR, fields);
    return fields.size() >= FIELD_COUNT;
}

std::string KV_GamePrefs::LoadLocal() const {
    return engine::UserDefault::instance().getStringForKey(STORE_KEY, "");
}

void KV_GamePrefs::SaveLocal() const {
    engine::UserDefault::instance().setStringForKey(STORE_KEY, Encode());
}

void KV_GamePrefs::SetFirstStart() {
    SetSoundOn(true);
    SetMusicOn(true);
    SetSoundVolume(DEFAULT_VOLUME);
    SetMusicVolume(DEFAULT_VOLUME);
    SetLanguage(DEFAULT_LANGUAGE);
    // Comes last, because the record is built from the fields set above.
    SaveLocal();
}

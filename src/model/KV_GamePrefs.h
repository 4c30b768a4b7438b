#pragma once
// The local preferences: sound and music switches and volumes, and the text language. The only part
// of the player's state kept on the device, as one "#" record under "GamePrefs" in the key-value
// preference store. Reached through Singleton<KV_GamePrefs>::instance().
#include <cstdint>
#include <string>

#include "app/Singleton.h"

class KV_GamePrefs : public Singleton<KV_GamePrefs> {
public:
    static inline const std::string SEPARATOR = "#";
    static inline const std::string STORE_KEY = "GamePrefs";
    static constexpr int FIELD_COUNT = 5;
    // What a first start sets, and what a stored record lacking fields takes for them.
    static constexpr int32_t DEFAULT_LANGUAGE = 1;
    static constexpr int32_t DEFAULT_VOLUME = 100;

    // Switching sound off stops the effects playing now.
    void SetSoundOn(bool on);
    bool GetSoundOn() const { return soundOn; }
    // Switching music off stops the track playing now; switching it on starts nothing until a
    // screen asks for another track.
    void SetMusicOn(bool on);
    bool GetMusicOn() const { return musicOn; }
    // A volume from 0 to 100; the player hears it as that share of full volume.
    void SetSoundVolume(int32_t volume);
    int32_t GetSoundVolume() const { return soundVolume; }
    void SetMusicVolume(int32_t volume);
    int32_t GetMusicVolume() const { return musicVolume; }
    // 0 English, 1 Simplified Chinese, 2 Traditional Chinese.
    void SetLanguage(int32_t language);
    int32_t GetLanguage() const { return language; }
    // Hands the language number to the text factory, without loading its file: the texts stay those
    // loaded at start-up.
    void UpdateLanguage();

    // "language#music on#sound on#sound volume#music volume".
    std::string Encode() const;
    // Reads the record and applies it: language, music, sound, sound volume, music volume. A field
    // the record lacks takes its first-start value.
    void Decode(const std::string& text);
    // Whether a stored record has all five fields; one that lacks some is written again once read.
    static bool IsComplete(const std::string& text);

    // The stored record, or the empty text when none is stored.
    std::string LoadLocal() const;
    void SaveLocal() const;

    // The first start: sound and music on at full volume, Simplified Chinese; saved at once.
    void SetFirstStart();

private:
    friend class Singleton<KV_GamePrefs>;
    KV_GamePrefs() = default;

    bool soundOn = true;
    bool musicOn = true;
    int32_t soundVolume = DEFAULT_VOLUME;
    int32_t musicVolume = DEFAULT_VOLUME;
    int32_t language = DEFAULT_LANGUAGE;
};

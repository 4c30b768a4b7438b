#pragma once
// Sound and music of the game. Sounds are named by ids ("SFX_SYS_BUTTON", "MUSIC_MAIN_VIEW") played
// from "snd/<id>.mp3"; one music track plays at a time, effects any number at once.
#include <string>

// Effects are not started while false.
extern bool g_isSoundOn;
// Music is not started while false.
extern bool g_isMusicOn;
// The id of the last music asked for by id, also when music was off and nothing started.
extern std::string currMusicId;

// The file of a sound id, or the empty text for an id that is not a plain name of letters, digits
// and underscores: such an id plays nothing, so no data can name a file outside "snd/".
std::string soundPathForId(const std::string& id);

void playSound(const std::string& id);
void playSound(const std::string& path, bool loop);
void playBackgroundMusic(const std::string& id);
void playBackgroundMusic(const std::string& path, bool loop);
// Starts the track of id unless it is the one asked for last: screens sharing a track never restart it.
void changeBackgroundMusic(const std::string& id);
void stopBackgroundMusic();
void stopAllSounds();
// Volumes from 0.0 to 1.0; values outside are held to that range.
void setMusicVolume(float fraction);
void setSoundVolume(float fraction);

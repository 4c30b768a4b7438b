#include "engine/sdl/SdlMixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/FileUtils.h"

namespace engine {

namespace {

// SDL_mixer has one device and one music stream per process.
bool deviceOwned = false;

// Enough voices for a full battlefield of hits and skill sounds at once.
constexpr int kChannels = 16;

// Staying within 0..1 matters because SDL_mixer takes a negative volume as a query and would leave
// the old level in place.
float clampVolume(float volume) {
    if (!(volume >= 0)) return 0;  // NaN too
    return volume > 1 ? 1 : volume;
}

// Rounds to SDL_mixer's whole steps: with a maximum of 128, 0.5 gives 64.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// The game names its sounds "snd/<id>.mp3"; our content is made as WAV (no MP3 encoder is at
// hand when it is built), and Ogg would do as well. The file as named wins when it exists.
constexpr const char* kStandIns[] = {".ogg", ".wav"};

std::string resolve(const std::string& file) {
    const std::string path = FileUtils::instance().fullPath(file);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
    const std::filesystem::path asked(path);
    for (const char* extension : kStandIns) {
        std::filesystem::path other = asked;
        other.replace_extension(extension);
        if (std::filesystem::exists(other, ec)) return other.string();
    }
    return path;
}

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes a few lines on standard error for every device it fails to open while SDL probes
// (on a machine without sound: always); the reason comes back through SDL, and we say it once.
void quietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto* set = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")))
        set(&ignoreAlsaMessage);
}

}  // namespace

std::unique_ptr<SdlMixerAudioEngine> SdlMixerAudioEngine::create(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (deviceOwned) return fail("the audio device is already in use by another player");
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("cannot start SDL audio: ") + SDL_GetError());
    // The decoders are found at run time; a missing one shows when a file of its kind is played.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string why = std::string("cannot open the audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    Mix_AllocateChannels(kChannels);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    deviceOwned = true;
    return std::unique_ptr<SdlMixerAudioEngine>(new SdlMixerAudioEngine());
}

SdlMixerAudioEngine::~SdlMixerAudioEngine() {
    // Playback stops before the music and chunks are freed, and they are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [file, chunk] : effects_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOwned = false;
}

// The insert succeeds only the first time a name is seen, so a file that fails again, even for
// another reason, stays quiet.
void SdlMixerAudioEngine::reportOnce(const std::string& file, const std::string& reason) {
    if (reported_.insert(file).second)
        std::fprintf(stderr, "audio: cannot play %s: %s\n", file.c_str(), reason.c_str());
}

void SdlMixerAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    stopBackgroundMusic();
    const std::string path = resolve(file);
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) return reportOnce(path, Mix_GetError());
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) reportOnce(path, Mix_GetError());
}

void SdlMixerAudioEngine::stopBackgroundMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlMixerAudioEngine::pauseBackgroundMusic() {
    if (music_ && Mix_PlayingMusic()) Mix_PauseMusic();
}

void SdlMixerAudioEngine::resumeBackgroundMusic() {
    if (music_) Mix_ResumeMusic();
}

bool SdlMixerAudioEngine::isBackgroundMusicPlaying() const {
    // The mixer counts paused music as playing.
    return music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

Mix_Chunk* SdlMixerAudioEngine::effectFor(const std::string& file) {
    const std::string path = resolve(file);
    if (auto it = effects_.find(path); it != effects_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) reportOnce(path, Mix_GetError());
    effects_.emplace(path, chunk);
    return chunk;
}

unsigned SdlMixerAudioEngine::playEffect(const std::string& file, bool loop) {
    Mix_Chunk* chunk = effectFor(file);
    if (!chunk) return 0;
    // Here the count is of extra repeats, so a single play is 0, unlike for music.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;  // every voice busy: this one is dropped
    Mix_Volume(channel, mixerVolume(effectsVolume_));
    // The result is a running count, not a channel number; after the largest unsigned value it
    // wraps past 0 to 1.
    if (++nextEffect_ == 0) ++nextEffect_;  // 0 means nothing played
    return nextEffect_;
}

void SdlMixerAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void SdlMixerAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    // Channel -1 addresses all channels, so effects already sounding change too.
    Mix_Volume(-1, mixerVolume(effectsVolume_));
}

}  // namespace engine

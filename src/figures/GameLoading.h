#pragma once
// The one way the game gets ready to play, shared by the loading screen and the headless commands:
// the figure skeletons, the seven atlases shared by figures, icons and effects with their sprite
// frames, the effect animations, the armature pool and the game definitions. The loading screen
// takes the first two steps in the background and reports progress; the commands take them at
// once. Either way the same files end in the same caches, so the game and the tools load alike.
#include <array>
#include <functional>
#include <string>

class GameLoading {
public:
    // Skeletons are registered with these placeholders: their figures are dressed from the atlases.
    static constexpr const char* PLACEHOLDER_IMAGE = "misc/NULL.png";
    static constexpr const char* PLACEHOLDER_SHEET = "misc/NULL.plist";
    static constexpr const char* EFFECT_ANIMATIONS = "misc/anims/ALLFX_ANI.plist";
    static constexpr std::array<const char*, 15> SKELETON_FILES = {
        "misc/bones/sketch1.xml",       "misc/bones/sketch2.xml",      "misc/bones/sketch3.xml",
        "misc/bones/sketch4.xml",       "misc/bones/sketch5.xml",      "misc/bones/HERO.xml",
        "misc/bones/ASSET_ALL.xml",     "misc/bones/BALISTA.xml",      "misc/bones/CANNON.xml",
        "misc/bones/CATAPULT.xml",      "misc/bones/GIANTFLAMER.xml",  "misc/bones/PLAGUECANNON.xml",
        "misc/bones/STEAMBEHEMOTH.xml", "misc/bones/STEAMCHARIOT.xml", "misc/bones/UNDEADCATAPULT.xml",
    };
    // Each a ".png" picture and a ".plist" sheet of that base name.
    static constexpr std::array<const char*, 7> ATLASES = {
        "misc/bones/SKETCH_ALL", "misc/bones/ASSET_ALL", "misc/icons/ALL_ICONS", "misc/anims/BOOSTER1",
        "misc/anims/BOOSTER2",   "misc/anims/BOOSTER3",  "misc/anims/BOOSTER4",
    };

    // Step 1 at once: every skeleton file read into the skeleton cache. A file the data folder
    // lacks is left to the cache's own report when a figure asks for it.
    static void loadSkeletons();
    // Step 2's second half: the sprite frames of the seven sheets (a sheet the data folder lacks
    // is skipped).
    static void addAtlasSheets();
    // Step 3: the effect animations (drawn from the frames of step 2), the armature pool and the
    // definitions. False with the reason when the definition file cannot be read; the registries
    // are then empty, as the game runs without them.
    static bool finishLoading(std::string* error = nullptr);
    // The three steps at once, as the headless commands take them.
    static bool loadAll(std::string* error = nullptr);

    // Told what finishLoading could not read, for the game in a window, where nobody else would;
    // otherwise whoever started the game reports lastError.
    static inline std::function<void(const std::string&)> onLoadError;

    // What the last finishLoading could not read; empty when it all loaded.
    static const std::string& lastError() { return lastError_; }

private:
    static inline std::string lastError_;
};

#pragma once
// The game as the kv commands run it: started, its screens installed, its definitions loaded and
// the start screen shown, against the servers of the settings; and a summary of where it stands.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "KvOptions.h"

class AppDelegate;

struct ServerUrls {
    std::string accountUrl;  // empty: the settings file, then the environment, then the default
    std::string gameUrl;
};

// Points the game at the servers; false with the reason when an address is refused.
// Values of the settings file or the environment that were refused go to *problems.
bool applyServerUrls(const ServerUrls& urls, std::string* error,
                     std::vector<std::string>* problems = nullptr);

// Launches the game: the loading screen is shown and starts loading, driven by the frames to come.
void startGameAtLoadingScreen(AppDelegate& app, const KvOptions& options);

// Launches the game, lets the loading screen load everything and brings it to the start screen;
// false with the reason when the definitions cannot be read or the loading does not end.
inline constexpr int LOADING_SECONDS_AT_MOST = 60;
bool startGameAtStartScreen(AppDelegate& app, const KvOptions& options, std::string* error);

// The scene shown, the logged-in player's values (whether a token is held, never the token) and
// the texts of the message windows open on the running scene.
nlohmann::json gameState();

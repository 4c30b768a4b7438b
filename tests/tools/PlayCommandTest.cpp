// kv play end to end: the game headless against the local account and game servers over real HTTP
// on 127.0.0.1, driven by the shipped example script, and the JSON it prints.
#include "PlayCommand.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "PlayFixture.h"
#include "app/DataPool.h"

namespace {

class PlayCommandTest : public PlayFixture {
protected:
    std::string writeScript(const std::string& text) {
        const std::string file = folder.path() + "/script.txt";
        std::ofstream(file) << text;
        return file;
    }
};

TEST_F(PlayCommandTest, ExampleScriptLogsANewPlayerInAndPrintsTheLoginValues) {
    std::string printed;
    ASSERT_EQ(playFile(std::string(KV_SOURCE_DIR) + "/tools/play/new_player.txt", &printed), 0) << printed;
    // One JSON object on one line.
    ASSERT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    const nlohmann::json state = nlohmann::json::parse(printed, nullptr, false);
    ASSERT_TRUE(state.is_object()) << printed;
    EXPECT_EQ(state["scene"], 4);
    EXPECT_EQ(state["commandsPlayed"], state["commands"]);
    EXPECT_EQ(state["popups"], nlohmann::json::array());
    const nlohmann::json& login = state["login"];
    EXPECT_GT(login["userId"].get<int>(), 0);
    // A new player of the local servers.
    EXPECT_EQ(login["golds"], 2000);
    EXPECT_EQ(login["money"], 100);
    EXPECT_EQ(login["maxStamina"], 100);
    EXPECT_EQ(login["secondsToFullStamina"], 0);
    EXPECT_EQ(login["staminaRestoreTime"], 300);
    EXPECT_EQ(login["loginDay"], 1);
    EXPECT_EQ(login["nickName"], "");
    // Whether a token is held, never the token.
    EXPECT_EQ(login["hasToken"], true);
    EXPECT_FALSE(login.contains("curToken"));
    EXPECT_EQ(printed.find(DataPool::instance().curToken), std::string::npos);
}

TEST_F(PlayCommandTest, ScriptThatCannotGoOnPrintsWhereItStoppedAndTheMessagesShown) {
    // The account exists with another password: the server refuses, and the start button never shows.
    std::string printed;
    ASSERT_EQ(playFile(std::string(KV_SOURCE_DIR) + "/tools/play/new_player.txt", &printed), 0) << printed;
    const std::string script = writeScript(
        "tap Button_Login\nwait 20\n"
        "type TextField_AccountInput wanderer\ntype TextField_PasswordInput not-the-password\n"
        "tap Button_Login\nwait widget Button_Start 1\n");
    EXPECT_EQ(playFile(script, &printed), 1);
    const nlohmann::json state = nlohmann::json::parse(printed, nullptr, false);
    ASSERT_TRUE(state.is_object()) << printed;
    EXPECT_EQ(state["scene"], 3);
    EXPECT_EQ(state["commandsPlayed"], 5);
    EXPECT_EQ(state.value("error", ""), "line 6: no widget named \"Button_Start\" became visible within 1 s");
    EXPECT_EQ(state["popups"],
              nlohmann::json::array({"The account name is taken or the password is wrong."}));
    EXPECT_EQ(state["login"]["hasToken"], false);
}

TEST_F(PlayCommandTest, ShotWritesTheScreenAsItStandsWherePlayRuns) {
    const std::string picture = folder.path() + "/start.png";
    std::string printed;
    ASSERT_EQ(playFile(writeScript("wait 10\nshot " + picture + "\n"), &printed), 0) << printed;
    SDL_Surface* loaded = IMG_Load(picture.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 1136);
    EXPECT_EQ(loaded->h, 640);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    // The start screen's walkers at least, not one flat clear colour.
    const auto* pixels = static_cast<const uint32_t*>(rgba->pixels);
    const int stride = rgba->pitch / 4;
    int differing = 0;
    for (int y = 0; y < rgba->h; y += 8)
        for (int x = 0; x < rgba->w; x += 8)
            if (pixels[y * stride + x] != pixels[0]) ++differing;
    SDL_FreeSurface(rgba);
    EXPECT_GT(differing, 20);

    const std::string nowhere = folder.path() + "/no/such/folder/start.png";
    EXPECT_EQ(playFile(writeScript("shot " + nowhere + "\n"), &printed), 1);
    const nlohmann::json state = nlohmann::json::parse(printed, nullptr, false);
    ASSERT_TRUE(state.is_object()) << printed;
    EXPECT_EQ(state.value("error", "").rfind("line 1: cannot write " + nowhere, 0), 0u) << printed;
}

}  // namespace

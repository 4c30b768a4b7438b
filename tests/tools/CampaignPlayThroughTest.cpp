// The campaign played from the first screen by the scripts of tools/play, as kv play runs them,
// against the real local servers on 127.0.0.1: a first victory credited by the server, read back
// after a fresh login, and a lost fight that credits nothing.
#include <httplib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "../server/StartLocalServers.h"
#include "PlayCommand.h"
#include "PlayFixture.h"
#include "app/DataPool.h"
#include "battle/BattleGlobal.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "figures/KVUtilsArmature.h"
#include "net/ServerSettings.h"
#include "platform/Analytics.h"
#include "platform/DesktopDeviceId.h"
#include "platform/DeviceId.h"
#include "platform/MemorySecretStore.h"
#include "platform/SecretStore.h"
#include "server/LocalServers.h"

namespace {

class CampaignPlayThroughTest : public PlayFixture {
protected:
    // The servers as kv game runs them: a new player gets the starter kit of the data folder.
    server::ServerConfig serverConfig() override {
        server::ServerConfig config = PlayFixture::serverConfig();
        config.starterArmyPath = std::string(KV_SOURCE_DIR) + "/data/config/StarterArmy.txt";
        config.starterCollectionPath = std::string(KV_SOURCE_DIR) + "/data/config/StarterCollection.txt";
        return config;
    }
    void SetUp() override {
        PlayFixture::SetUp();
        // The scripts' pictures land in the test's folder.
        previousDir = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
    }
    void TearDown() override {
        std::filesystem::current_path(previousDir);
        PlayFixture::TearDown();
    }

    // A shipped script played as a new kv play process would: nobody logged in yet.
    nlohmann::json play(const std::string& name) {
        return playScriptFile(std::string(KV_SOURCE_DIR) + "/tools/play/" + name);
    }
    nlohmann::json playScriptFile(const std::string& file) {
        std::string printed;
        const int status = playFile(file, &printed);
        nlohmann::json state = nlohmann::json::parse(printed, nullptr, false);
        EXPECT_EQ(status, 0) << printed;
        EXPECT_TRUE(state.is_object()) << printed;
        EXPECT_EQ(state.value("commandsPlayed", -1), state.value("commands", -2)) << state.value("error", "");
        return state;
    }

    // What the game server itself holds for an account, asked through the protocol.
    struct Records {
        int golds = -1;
        std::string mainLastStage, stageProcess;
        int pieces = -1;
    };
    Records recordsOf(const std::string& account, const std::string& password) {
        Records r;
        httplib::Client accounts("127.0.0.1", servers->accountPort());
        httplib::Client gameServer("127.0.0.1", servers->gamePort());
        const auto form = "application/x-www-form-urlencoded";
        auto who = accounts.Post("/quorvuserserver/htdocs/accountLogin.php",
                                 "account=" + account + "&pass_word=" + password, form);
        if (!who) return r;
        const std::string userId = valueOf(who->body, "user_id");
        auto login = gameServer.Post("/quorvgameserver/htdocs/login.php",
                                     "user_id=" + userId + "&user_password=" + password, form);
        if (!login) return r;
        r.golds = std::atoi(valueOf(login->body, "golds").c_str());
        const std::string auth = "user_id=" + userId + "&cur_token=" + valueOf(login->body, "cur_token");
        auto progress = gameServer.Post("/quorvgameserver/htdocs/getStageProcess.php", auth, form);
        if (progress) {
            r.mainLastStage = valueOf(progress->body, "main_last_stage");
            r.stageProcess = valueOf(progress->body, "process");  // the first act's, or empty
        }
        auto items = gameServer.Post("/quorvgameserver/htdocs/getItemFavorites.php", auth, form);
        if (items) {
            const std::string c = valueOf(items->body, "itemFavorites");
            r.pieces = 0;
            for (std::size_t at = c.find("[C]"); at != std::string::npos; at = c.find("[C]", at + 3))
                r.pieces += std::atoi(c.c_str() + at + 3);
        }
        return r;
    }
    // The text of the first <string> after a key of a property-list answer.
    static std::string valueOf(const std::string& body, const std::string& key) {
        const std::size_t k = body.find("<key>" + key + "</key>");
        if (k == std::string::npos) return {};
        const std::size_t open = body.find("<string>", k);
        if (open == std::string::npos) return {};
        const std::size_t close = body.find("</string>", open);
        return body.substr(open + 8, close - open - 8);
    }

    std::filesystem::path previousDir;
};

TEST_F(CampaignPlayThroughTest, ANewPlayerWinsTheFirstStageAndTheServerKeepsItAcrossALogin) {
    const nlohmann::json won = play("campaign_first_win.txt");
    ASSERT_TRUE(won.is_object());
    EXPECT_EQ(won["scene"], 7);  // back on the stage list
    EXPECT_EQ(won["popups"], nlohmann::json::array());
    EXPECT_EQ(won["login"]["nickName"], "Captain Aldric");
    const nlohmann::json& main = won["campaign"]["main"];
    EXPECT_EQ(main["clearedByChapter"][0], 1);  // stage 1 cleared: stage 2 is open
    EXPECT_EQ(main["cleared"], 1);
    // Stage 1-1 pays two swords and two bucklers for its first win, no gold.
    const Records fresh = recordsOf("deserter-never-played", "x");  // a new player's kit for comparison
    EXPECT_EQ(won["collection"]["pieces"], fresh.pieces + 4);
    EXPECT_EQ(won["login"]["golds"], 2000);
    for (const char* picture : {"stage_list.png", "story.png", "victory.png", "stage_list_after.png"})
        EXPECT_TRUE(std::filesystem::exists(folder.path() + "/" + picture)) << picture;

    // A fresh login reads the server's own records back.
    const nlohmann::json again = play("campaign_read_back.txt");
    ASSERT_TRUE(again.is_object());
    EXPECT_EQ(again["scene"], 6);
    EXPECT_EQ(again["campaign"]["main"]["clearedByChapter"][0], 1);
    EXPECT_EQ(again["campaign"]["main"]["chapter"], 1);
    EXPECT_EQ(again["campaign"]["main"]["stage"], 2);  // the next stage to play
    EXPECT_EQ(again["collection"]["pieces"], fresh.pieces + 4);
    const Records server = recordsOf("campaigner", "march-on-the-ford");
    EXPECT_EQ(server.mainLastStage, "1");
    EXPECT_EQ(server.stageProcess, "1");
    EXPECT_EQ(server.pieces, fresh.pieces + 4);
    EXPECT_EQ(server.golds, 2000);
}

// A script may end while its battle is still being fought, as a window may close then: the game
// lets the battle go with it, so that nothing of it outlives the game.
TEST_F(CampaignPlayThroughTest, AGameEndingMidBattleReleasesTheBattle) {
    std::ifstream shipped(std::string(KV_SOURCE_DIR) + "/tools/play/campaign_first_win.txt");
    std::ofstream cut(folder.path() + "/mid_battle.txt");
    for (std::string line; std::getline(shipped, line) && line.rfind("wait widget Button_Close", 0) != 0;)
        cut << line << "\n";
    cut.close();
    const nlohmann::json state = playScriptFile(folder.path() + "/mid_battle.txt");
    ASSERT_EQ(state.value("scene", -1), 7) << state.dump();  // the battle screen stands over the stage list
    EXPECT_EQ(BattleGlobal::instance().roundManager.get(), nullptr);
    EXPECT_EQ(BattleGlobal::instance().displayLayer.get(), nullptr);
}

TEST_F(CampaignPlayThroughTest, AFightGivenUpCreditsNothing) {
    const nlohmann::json lost = play("campaign_defeat.txt");
    ASSERT_TRUE(lost.is_object());
    EXPECT_EQ(lost["scene"], 7);
    EXPECT_EQ(lost["campaign"]["main"]["cleared"], 0);
    EXPECT_EQ(lost["login"]["golds"], 2000);
    const Records fresh = recordsOf("never-played", "x");
    EXPECT_EQ(lost["collection"]["pieces"], fresh.pieces);
    const Records server = recordsOf("deserter", "run-for-the-hills");
    EXPECT_EQ(server.mainLastStage, "0");
    EXPECT_EQ(server.stageProcess, "");
    EXPECT_EQ(server.golds, 2000);
    EXPECT_EQ(server.pieces, fresh.pieces);
}

}  // namespace

// The army play-throughs of tools/play, played by kv play against real local servers: after the
// player leaves, a fresh login reads the army back from the game server and kv army show decodes it.
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "../server/StartLocalServers.h"
#include "ArmyCommand.h"
#include "PlayCommand.h"
#include "PlayFixture.h"
#include "app/DataPool.h"
#include "definitions/ModelEquipement.h"
#include "engine/FileUtils.h"
#include "engine/PlistReader.h"
#include "engine/UserDefault.h"
#include "model/KV_GameProgress.h"
#include "model/KV_MetaArmy.h"
#include "model/MetaCollection.h"
#include "model/MetaEquipement.h"
#include "net/ServerSettings.h"
#include "platform/Analytics.h"
#include "platform/DesktopDeviceId.h"
#include "platform/DeviceId.h"
#include "platform/MemorySecretStore.h"
#include "platform/SecretStore.h"
#include "server/LocalServers.h"

namespace {

class ArmyPlayThroughTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        if (HasFatalFailure()) return;
        // The scripts' player: registered and named, its starter army untouched.
        ASSERT_FALSE(
            post(false, "createName.php", freshLogin() + "&nick_name=Builder").contains("error_msg"));
    }

    // Plays a script of tools/play with its pictures written into the test's folder; the JSON printed.
    nlohmann::json play(const std::string& name, std::string* printed, const std::string& extra = "") {
        std::ifstream in(std::string(KV_SOURCE_DIR) + "/tools/play/" + name);
        std::stringstream text;
        text << in.rdbuf();
        const std::string script = folder.path() + "/" + name;
        std::ofstream(script) << std::regex_replace(text.str(), std::regex("(^|\n)shot "),
                                                    "$1shot " + folder.path() + "/")
                              << extra;
        EXPECT_EQ(playFile(script, printed), 0) << *printed;
        return nlohmann::json::parse(*printed, nullptr, false);
    }

    engine::PlistValue post(bool account, const std::string& script, const std::string& body) {
        httplib::Client client("127.0.0.1", account ? servers->accountPort() : servers->gamePort());
        const std::string path =
            std::string(account ? server::LocalServers::kAccountPath : server::LocalServers::kGamePath) +
            script;
        auto res = client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
        return res ? engine::PlistReader::parse(res->body) : engine::PlistValue::array();
    }
    // A fresh login of the account the scripts register: the session's auth fields.
    std::string freshLogin() {
        engine::PlistValue who = post(true, "accountLogin.php", "account=army-builder&pass_word=secret-word");
        const std::string userId = who.textOf("user_id");
        engine::PlistValue session =
            post(false, "login.php", "user_id=" + userId + "&user_password=secret-word");
        EXPECT_FALSE(session.textOf("cur_token").empty());
        return "user_id=" + userId + "&cur_token=" + session.textOf("cur_token");
    }
    // kv army show --json on the text.
    nlohmann::json armyShow(const std::string& text) {
        CLI::App app;
        int exitCode = 0;
        addArmyCommand(app, options, exitCode);
        std::ostringstream out;
        std::streambuf* saved = std::cout.rdbuf(out.rdbuf());
        const char* argv[] = {"kv", "army", "show", text.c_str(), "--json"};
        app.parse(5, argv);
        std::cout.rdbuf(saved);
        EXPECT_EQ(exitCode, 0);
        return nlohmann::json::parse(out.str(), nullptr, false);
    }
};

TEST_F(ArmyPlayThroughTest, ANewUnitTypeIsBuiltPlacedMovedAndSpedUpAndTheServerKeepsExactlyThat) {
    std::string printed;
    const nlohmann::json state = play("army_editor.txt", &printed);
    ASSERT_TRUE(state.is_object()) << printed;
    EXPECT_EQ(state["commandsPlayed"], state["commands"]);
    EXPECT_EQ(state["scene"], 4);  // left for the main menu
    EXPECT_EQ(state["popups"], nlohmann::json::array());

    const std::string auth = freshLogin();
    const std::string text = post(false, "getArmyInfo.php", auth + "&army_id=1").textOf("1");
    const nlohmann::json army = armyShow(text);
    ASSERT_TRUE(army.is_object()) << text;
    // The new type leads the list: the orc with mace, wooden shield and quilted armour, built 3
    // times, one copy back in the list.
    ASSERT_EQ(army["units"].size(), 4u) << army.dump();
    const nlohmann::json& made = army["units"][0];
    EXPECT_EQ(made["id"], 4);
    EXPECT_EQ(made["built"], 3);
    EXPECT_EQ(made["available"], 1);
    EXPECT_EQ(made["parts"], nlohmann::json::array({1002, 2042, 3117, 4165, -1}));
    // The starter types are as they were.
    EXPECT_EQ(army["units"][1]["id"], 3);
    EXPECT_EQ(army["units"][1]["available"], 1);
    // Squad 1: the starter units and the copy left at cell 2; squad 2: the copy moved to cell 0, fast.
    std::vector<int> squad1(18, -1), squad2(18, -1);
    for (int c : {6, 7, 8}) squad1[c] = 2;
    for (int c : {12, 13, 14}) squad1[c] = 1;
    squad1[9] = -2;
    squad1[15] = 3;
    squad1[2] = 4;
    squad2[0] = 4;
    EXPECT_EQ(army["squads"][0]["cells"].get<std::vector<int>>(), squad1);
    EXPECT_EQ(army["squads"][1]["cells"].get<std::vector<int>>(), squad2);
    EXPECT_EQ(army["squads"][0]["speed"], 0);
    EXPECT_EQ(army["squads"][1]["speed"], 2);
    for (int s = 2; s < 5; ++s)
        EXPECT_EQ(army["squads"][s]["cells"].get<std::vector<int>>(), std::vector<int>(18, -1));
    EXPECT_EQ(army["usedPoints"], 308 + 2 * 48);

    // The collection still lists what the player owns; the army's stock, built from it as the game
    // builds it at login, has the three copies' pieces taken.
    const std::string collection = post(false, "getItemFavorites.php", auth).textOf("itemFavorites");
    KV_GameProgress progress;
    progress.GetCollection()->Decode(collection);
    progress.getArmy(1)->Decode(text);
    progress.CreateArmyInventory(1);
    auto stock = [&](int id) {
        const KV_MetaArmy* a = progress.getArmy(1);
        for (const auto* inventory : {&a->creatureInventory, &a->otherInventory})
            for (const auto& item : *inventory)
                if (item->definition->id == id) return item->quantity;
        return 0;
    };
    for (int id : {1002, 2042, 3117, 4165}) EXPECT_EQ(stock(id), 4 - 3) << id;
    EXPECT_EQ(stock(1001), 12 - 8);  // the starter types' creatures, untouched
}

TEST_F(ArmyPlayThroughTest, ALargeFigureDroppedWhereItDoesNotFitSendsNothingAndChangesNothing) {
    std::string printed;
    const nlohmann::json state = play("army_no_fit.txt", &printed);
    ASSERT_TRUE(state.is_object()) << printed;
    EXPECT_EQ(state["commandsPlayed"], state["commands"]);
    EXPECT_EQ(state["scene"], 5);
    EXPECT_EQ(state["popups"], nlohmann::json::array());
    const std::string auth = freshLogin();
    const nlohmann::json army = armyShow(post(false, "getArmyInfo.php", auth + "&army_id=1").textOf("1"));
    ASSERT_TRUE(army.is_object());
    EXPECT_EQ(army["usedPoints"], 308);
    EXPECT_EQ(army["units"][0]["id"], 3);
    EXPECT_EQ(army["units"][0]["available"], 1);
    for (int s = 1; s < 5; ++s)
        EXPECT_EQ(army["squads"][s]["cells"].get<std::vector<int>>(), std::vector<int>(18, -1));
    // The screen shows the same: the rider still in the list.
    KV_MetaArmy* shown = DataPool::instance().gameProgress->getArmy(1);
    ASSERT_NE(shown->GetInventoryUnit(3), nullptr);
    EXPECT_EQ(shown->GetInventoryUnit(3)->availableCount, 1);
    EXPECT_EQ(shown->GetUsedPoints(), 308);
}

}  // namespace

// kv game's choice of language: --lang, else the stored preference, else the game's default; and
// the screens then speak it.
#include "GameCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../platform/TempFolder.h"
#include "PlayCommand.h"
#include "app/DataPool.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "model/KV_GamePrefs.h"
#include "net/ServerSettings.h"
#include "platform/MemorySecretStore.h"
#include "platform/SecretStore.h"

namespace {

class GameLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = engine::FileUtils::instance().getDataRoot();
        engine::UserDefault::instance().setFilePath(folder.path() + "/prefs.sqlite");
        platform::SecretStore::install(std::make_unique<platform::MemorySecretStore>());
    }
    void TearDown() override {
        ServerSettings::instance().resetToDefaults();
        engine::UserDefault::instance().setFilePath(":memory:");
        engine::FileUtils::instance().setDataRoot(previousRoot);
    }
    TempFolder folder;
    std::string previousRoot;
};

}  // namespace

TEST_F(GameLanguageTest, TheFlagWinsThenTheStoredPreferenceThenNone) {
    struct Case {
        const char* flag;
        const char* stored;  // the preference record, "" for none
        std::optional<int> language;
    };
    const Case cases[] = {
        {"en", "", 0},
        {"zh", "", 1},
        {"tw", "", 2},
        {"", "", std::nullopt},
        {"", "0#1#1#80#60", 0},
        {"", "2#1#1#100#100", 2},
        {"zh", "0#1#1#100#100", 1},
        {"", "7#1#1#100#100", std::nullopt},  // stored only, as the settings may keep it: no file to load
        {"", "garbage", 0},                   // read as numbers are read everywhere: "garbage" is 0
    };
    for (const Case& c : cases) {
        engine::UserDefault::instance().setStringForKey(KV_GamePrefs::STORE_KEY, c.stored);
        EXPECT_EQ(gameLanguage(c.flag), c.language) << c.flag << " / " << c.stored;
    }
}

TEST_F(GameLanguageTest, TheStartScreenSpeaksTheChosenLanguage) {
    // The login window refuses empty fields in the language of the screens; nothing is sent.
    const std::string script = folder.path() + "/script.txt";
    std::ofstream(script)
        << "tap Button_Login\nwait widget TextField_AccountInput\nwait 30\ntap 718 170\nwait 30\n";
    KvOptions options;
    options.dataDir = std::string(KV_SOURCE_DIR) + "/data";
    const std::pair<std::optional<int>, const char*> cases[] = {
        {0, "Please enter both your account name and your password."},
        {2, "請輸入帳號和密碼。"},
        {std::nullopt, "请输入账号和密码。"},
    };
    for (const auto& [language, expected] : cases) {
        DataPool::instance().userId = -1;
        options.language = language;
        std::ostringstream out;
        std::streambuf* saved = std::cout.rdbuf(out.rdbuf());
        const int status =
            playScript(options, script, 30, ServerUrls{"http://127.0.0.1:9/", "http://127.0.0.1:9/"});
        std::cout.rdbuf(saved);
        ASSERT_EQ(status, 0) << out.str();
        const auto state = nlohmann::json::parse(out.str());
        EXPECT_EQ(state["popups"], nlohmann::json::array({expected})) << out.str();
    }
}

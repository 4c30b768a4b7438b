#pragma once
// Tests that play kv play scripts as a new kv process would on a player's machine: a preference
// file, an analytics log and a device id of their own in a temporary folder, the password store in
// memory, the shipped data folder, and real local servers on loopback.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "../platform/TempFolder.h"
#include "../server/StartLocalServers.h"
#include "KvOptions.h"
#include "PlayCommand.h"
#include "app/DataPool.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "net/ServerSettings.h"
#include "platform/Analytics.h"
#include "platform/DesktopDeviceId.h"
#include "platform/DeviceId.h"
#include "platform/MemorySecretStore.h"
#include "platform/SecretStore.h"
#include "server/LocalServers.h"

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = engine::FileUtils::instance().getDataRoot();
        engine::UserDefault::instance().setFilePath(folder.path() + "/prefs.sqlite");
        platform::Analytics::instance().setFilePath(folder.path() + "/analytics.log");
        platform::SecretStore::install(std::make_unique<platform::MemorySecretStore>());
        platform::DeviceId::install(
            std::make_unique<platform::DesktopDeviceId>(folder.path() + "/device_id"));
        servers = std::make_unique<server::LocalServers>(serverConfig());
        std::string error;
        ASSERT_TRUE(servers->start(&error)) << error;
        options.dataDir = std::string(KV_SOURCE_DIR) + "/data";
        options.seed = 7;
    }
    void TearDown() override {
        servers.reset();
        ServerSettings::instance().resetToDefaults();
        engine::UserDefault::instance().setFilePath(":memory:");
        platform::Analytics::instance().setFilePath("");
        engine::FileUtils::instance().setDataRoot(previousRoot);
    }

    // The servers' settings; a test may give its new players another starter kit.
    virtual server::ServerConfig serverConfig() { return playServerConfig(folder.path()); }

    // The data pool as a new process has it: nobody logged in.
    static void forgetLogin() {
        DataPool& pool = DataPool::instance();
        pool.userId = -1;
        pool.password.clear();
        pool.curToken.clear();
        pool.nickName.clear();
        pool.loggedIn = false;
        pool.loginStateChanged = false;
    }

    // kv play on the script file against the servers, by a new process: its exit status, and what it
    // printed in *printed.
    int playFile(const std::string& scriptFile, std::string* printed, int settleFrames = 30) {
        forgetLogin();
        std::ostringstream out;
        std::streambuf* saved = std::cout.rdbuf(out.rdbuf());
        const int status = playScript(options, scriptFile, settleFrames,
                                      ServerUrls{servers->accountBaseUrl(), servers->gameBaseUrl()});
        std::cout.rdbuf(saved);
        *printed = out.str();
        return status;
    }

    TempFolder folder;
    std::string previousRoot;
    std::unique_ptr<server::LocalServers> servers;
    KvOptions options;
};

/*
 * Gives channel tests a listener whose hooks record what it asks for instead of running the game.
 * SetUp installs a desktop channel, fills the hooks with lambdas that store into the members, and
 * then creates the listener. A request waits in the queue with its receiver until the test calls
 * reply, which runs that receiver at once; channel reports need a call of frame() first. The
 * lambdas capture the fixture, so TearDown replaces the hooks before the fixture is gone.
 */
#pragma once
// A fresh director, the desktop channel, a new channel listener and a fake server that keeps every
// request until the test answers it. Texts come back as "<id>" so a test sees which id was looked up.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/PlistValue.h"
#include "engine/RefPtr.h"
#include "net/ServerApi.h"
#include "platform/Analytics.h"
#include "platform/CZPSDK_Alllistener.h"
#include "platform/ChannelSdk.h"
#include "platform/DesktopChannelSdk.h"

class ChannelTest : public ::testing::Test {
protected:
    // One recorded call; the receiver is kept so that reply can run it later.
    struct Request {
        std::string script;
        std::string body;
        platform::ChannelGameHooks::Receiver receiver;
    };

    void SetUp() override {
        engine::Director::instance().reset();
        auto desktop = std::make_unique<platform::DesktopChannelSdk>();
        // The pointer is taken before the move hands the object over. It does not own the channel
        // and must not be used once TearDown has installed another.
        channel = desktop.get();
        platform::ChannelSdk::install(std::move(desktop));
        // The test's name is part of the file name, so two tests do not write to the same log. A
        // file left by an earlier run is removed, or its old lines would be read as new.
        analyticsFile = ::testing::TempDir() + "kv_platform_analytics_" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
        std::filesystem::remove(analyticsFile);
        platform::Analytics::instance().setFilePath(analyticsFile);

        platform::ChannelGameHooks hooks;
        // Stores the request and returns without answering, so a test can act between a request
        // and its answer.
        hooks.sendRequest = [this](const std::string& script, const std::string& body,
                                   platform::ChannelGameHooks::Receiver receiver) {
            requests.push_back({script, body, std::move(receiver)});
        };
        // The requests exactly as the game writes them.
        ServerApi::installChannelRequests(hooks);
        hooks.userId = [] { return 7; };
        // Id and password are joined for easy comparison: 42 and "secret" are kept as "42/secret".
        hooks.loginVerified = [this](int32_t id, const std::string& password) {
            verified.push_back(std::to_string(id) + "/" + password);
        };
        hooks.loggedOut = [this] { ++logouts; };
        hooks.showMessage = [this](const std::string& text) { messages.push_back(text); };
        hooks.getMsg = [](const std::string& id) { return "<" + id + ">"; };
        hooks.paySuccessLogic = [this](int32_t gold) { credited.push_back(gold); };
        hooks.endGame = [this] { ++ends; };
        hooks.notifyUrl = "http://127.0.0.1:8080/QuorvUserServer/htdocs/paymentCallBack.php";
        // The hooks are static and set first, so the listener finds them in place from its
        // constructor on.
        CZPSDK_Alllistener::setGameHooks(std::move(hooks));
        sdk = engine::adopt(new CZPSDK_Alllistener());
    }

    void TearDown() override {
        // The fixture lets go of the listener while the hooks still work, and empties them
        // afterwards.
        sdk.reset();
        CZPSDK_Alllistener::setGameHooks({});
        platform::Analytics::instance().setFilePath("");
        platform::ChannelSdk::install(std::make_unique<platform::DesktopChannelSdk>());
        engine::Director::instance().reset();
        std::filesystem::remove(analyticsFile);
    }

    // Runs the main-thread queue, where channel reports reach the game.
    static void frame() { engine::Director::instance().stepFrames(1); }

    // Builds a dictionary of text values; numbers must be passed as text too.
    static engine::PlistValue answer(std::map<std::string, std::string> keys) {
        engine::PlistValue dict = engine::PlistValue::dict();
        for (auto& [k, v] : keys) dict.set(k, engine::PlistValue::text(v));
        return dict;
    }

    // Answers the oldest request; it must be of this script.
    void reply(const std::string& script, const engine::PlistValue* dict) {
        ASSERT_FALSE(requests.empty()) << "no request to answer with " << script;
        // The request leaves the queue before its receiver runs, because the receiver may send the
        // next request into the same queue. A null dict is passed on as it is.
        Request r = std::move(requests.front());
        requests.pop_front();
        ASSERT_EQ(r.script, script);
        r.receiver(dict);
    }
    // The dictionary lives until this call returns, so a receiver must copy what it wants to keep.
    void reply(const std::string& script, std::map<std::string, std::string> keys) {
        const engine::PlistValue dict = answer(std::move(keys));
        reply(script, &dict);
    }

    // Without a log file the first read fails and the result is empty.
    std::vector<std::string> analyticsLines() const {
        std::ifstream in(analyticsFile);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            // Drop the time stamp.
            const auto space = line.find(' ');
            // Cuts after the first blank, so blanks inside the entry itself survive; a line
            // without any is kept whole.
            lines.push_back(space == std::string::npos ? line : line.substr(space + 1));
        }
        return lines;
    }

    // Borrowed from ChannelSdk, which owns the channel; tests use it to play the channel's side.
    platform::DesktopChannelSdk* channel = nullptr;
    engine::RefPtr<CZPSDK_Alllistener> sdk;
    std::deque<Request> requests;
    std::vector<std::string> verified;
    std::vector<std::string> messages;
    std::vector<int32_t> credited;
    int logouts = 0;
    int ends = 0;
    std::string analyticsFile;
};

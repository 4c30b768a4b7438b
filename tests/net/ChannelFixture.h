#pragma once
// The request channel against a real HTTP server on 127.0.0.1: a fresh engine with one running
// scene, both server addresses pointing at the test's server (account scripts under
// /quorvuserserver/htdocs/, game scripts under /quorvgameserver/htdocs/), and a mask that counts.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FrameWait.h"
#include "LocalHttpServer.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/PlistValue.h"
#include "engine/Scene.h"
#include "net/HTTPClient.h"
#include "net/ServerSettings.h"

// A screen that records every answer it receives (none is recorded as nullopt).
class RecordingScreen : public engine::Node {
public:
    static RecordingScreen* create() { return createWith(new RecordingScreen()); }
    void onAnswer(const engine::PlistValue* answer) {
        answers.push_back(answer ? std::optional<engine::PlistValue>(*answer) : std::nullopt);
    }
    std::vector<std::optional<engine::PlistValue>> answers;

protected:
    RecordingScreen() = default;
};

class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        HTTPClient::instance()->forgetRequests();
        HTTPClient::setMaskHooks([this] { ++masksShown; }, [this] { ++masksRemoved; });
        ServerSettings::instance().resetToDefaults();
        ASSERT_GT(http.start(), 0);
        ServerSettings::instance().setAccountUrl(http.base("/quorvuserserver/htdocs/"));
        ServerSettings::instance().setGameUrl(http.base("/quorvgameserver/htdocs"));
    }
    void TearDown() override {
        http.stop();
        // Answers of requests still in flight must not reach the next test.
        waitUntil([] { return HTTPClient::instance()->requestsInFlight() == 0; }, 10);
        HTTPClient::instance()->forgetRequests();
        HTTPClient::setMaskHooks(nullptr, nullptr);
        ServerSettings::instance().resetToDefaults();
        engine::Director::instance().reset();
    }

    RecordingScreen* addScreen() {
        RecordingScreen* screen = RecordingScreen::create();
        scene->addChild(screen);
        return screen;
    }
    void send(RecordingScreen* screen, const std::string& script, const std::string& body) {
        HTTPClient::instance()->setCallbackFunc(screen, &RecordingScreen::onAnswer);
        HTTPClient::instance()->sendData(script, body);
    }

    static std::string plist(const std::string& inner) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + inner + "</plist>";
    }

    LocalHttpServer http;
    engine::Scene* scene = nullptr;
    int masksShown = 0;
    int masksRemoved = 0;
};

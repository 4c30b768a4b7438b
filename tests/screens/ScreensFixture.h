/*
 * Gives each screen test a newly created running scene with known player values, and puts shared
 * state back afterwards. A test that needs the game server calls startServer and sets its replies
 * with answer; requests then reach handlers that run on the HTTP server's own threads. Those
 * record each request under seenMutex, and the test reads the records through sent and seenField.
 */
#pragma once
// The shipped layouts and language files, a silent audio player, one running scene, the waiting
// mask installed on the request channel, and a real HTTP server on 127.0.0.1 standing in for the
// game server.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../app/ShippedDataTest.h"
#include "../net/FrameWait.h"
#include "../net/LocalHttpServer.h"
#include "app/DataPool.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "net/HTTPClient.h"
#include "net/ServerSettings.h"
#include "screens/ShieldingLayer.h"

class ScreensTest : public ShippedDataTest {
public:
    // One request the stand-in game server was sent.
    struct Request {
        std::string script;
        httplib::Params fields;
        // An absent field gives a marker text, so a test can tell it from a field sent empty.
        std::string field(const std::string& name) const {
            auto it = fields.find(name);
            return it == fields.end() ? "<missing>" : it->second;
        }
    };

protected:
    void SetUp() override {
        ShippedDataTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        ShieldingLayer::installAsRequestMask();
        HTTPClient::instance()->forgetRequests();
        ServerSettings::instance().resetToDefaults();
        DataPool& pool = DataPool::instance();
        pool.userId = 42;
        pool.curToken = "tok";
        pool.nickName = "Ann";
        pool.golds = 300;
        pool.money = 50;
        pool.maxStamina = 100;
        pool.secondsToFullStamina = 0;
        pool.staminaRestoreTime = 360;
        pool.topBarDirty = false;
    }
    void TearDown() override {
        http.stop();
        // Requests still under way are waited for before they are forgotten and the mask hooks
        // cleared, so one that ends here still finds both in place.
        waitUntil([] { return HTTPClient::instance()->requestsInFlight() == 0; });
        HTTPClient::instance()->forgetRequests();
        HTTPClient::setMaskHooks(nullptr, nullptr);
        ShieldingLayer::sLayer.reset();
        ServerSettings::instance().resetToDefaults();
        ShippedDataTest::TearDown();
    }

    void startServer() {
        // A failed start returns from this helper but not from the calling test, and the game URL
        // then stays as it was.
        ASSERT_GT(http.start(), 0);
        ServerSettings::instance().setGameUrl(http.base("/quorvgameserver/htdocs/"));
    }
    // A game-server script answering with a document, which a later call replaces; every request
    // is recorded (sent()), and the form fields of the last one (seenField).
    void answer(const std::string& script, const std::string& document) {
        std::lock_guard lock(seenMutex);
        const bool known = documents.count(script) > 0;
        documents[script] = document;
        // One handler per script is enough, because it looks its document up at request time:
        // after a first call with X and a second with Y, the next request gets Y.
        if (known) return;
        http.server().Post("/quorvgameserver/htdocs/" + script,
                           [this, script](const httplib::Request& req, httplib::Response& res) {
                               std::lock_guard lock(seenMutex);
                               // Replaces the whole set, so a field that was sent earlier but not
                               // in the last request counts as missing.
                               seen = req.params;
                               requests.push_back({script, req.params});
                               res.set_content(documents[script], "text/xml");
                           });
    }
    std::vector<Request> sent() {
        std::lock_guard lock(seenMutex);
        return requests;
    }
    std::string seenField(const std::string& name) {
        std::lock_guard lock(seenMutex);
        auto it = seen.find(name);
        return it == seen.end() ? "<missing>" : it->second;
    }
    static std::string plist(const std::string& inner) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + inner +
               "</dict></plist>";
    }

    static void step(int frames = 1) { engine::Director::instance().stepFrames(frames); }
    // Looks at direct children only, not deeper; without a parent it searches the running scene.
    // Classes derived from T are found too.
    template <class T>
    std::vector<T*> layersOf(engine::Node* parent = nullptr) const {
        std::vector<T*> found;
        for (engine::Node* child : (parent ? parent : scene)->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
        return found;
    }

    engine::Scene* scene = nullptr;
    LocalHttpServer http;
    std::mutex seenMutex;
    httplib::Params seen;
    std::map<std::string, std::string> documents;
    std::vector<Request> requests;
};

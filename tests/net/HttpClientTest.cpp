/*
 * Drives the engine's HTTP client directly against the local server: delivery on the main thread,
 * failures, and destruction with transfers still open. The helper sends one request, steps frames
 * until its callback has run and returns a plain copy of the response. The tests keep their client
 * in a local variable, so its limits and pending requests end with it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ChannelFixture.h"
#include "engine/HttpClient.h"

namespace {

struct Outcome {
    bool succeed = false;
    long code = 0;
    std::string body, error, tag;
    bool onMainThread = false;
};

// The engine's client on its own, without the game's channel.
class EngineHttpClientTest : public ChannelTest {
protected:
    std::optional<Outcome> post(engine::HttpClient& client, const std::string& url, const std::string& body) {
        // Shared with the callback, because the wait can give up while the request is still open.
        // A callback that comes later then writes to memory that still exists.
        auto outcome = std::make_shared<std::optional<Outcome>>();
        engine::HttpRequest request;
        request.setUrl(url);
        request.setRequestType(engine::HttpRequest::Type::Post);
        request.setRequestData(body);
        request.setTag("probe");
        // The test's thread steps the frames, so a callback that runs from a frame has this id and
        // one called by the worker does not.
        const auto mainThread = std::this_thread::get_id();
        request.setResponseCallback([outcome, mainThread](engine::HttpClient*, engine::HttpResponse* r) {
            *outcome = Outcome{
                r->isSucceed(),      r->getResponseCode(),         r->getResponseData(),
                r->getErrorBuffer(), r->getHttpRequest().getTag(), std::this_thread::get_id() == mainThread};
        });
        client.send(std::move(request));
        // No value means the callback did not come within 20 seconds. A failed transfer is
        // different: it does return an outcome, with succeed false.
        if (!waitUntil([&] { return outcome->has_value(); }, 20)) return std::nullopt;
        return *outcome;
    }
};

TEST_F(EngineHttpClientTest, AnswersArriveOnTheMainThreadWithStatusAndBody) {
    http.server().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.status = 201;
        res.set_content(req.body, "text/plain");
    });
    engine::HttpClient client;
    // Six bytes for "a=1&b=", the NUL and the "x" make 8. Without the length the string would stop
    // at the NUL.
    const std::string body("a=1&b=\0x", 8);  // the body's bytes, not a C string
    const auto o = post(client, http.base("/echo"), body);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->succeed);
    EXPECT_EQ(o->code, 201);
    EXPECT_EQ(o->body, body);
    EXPECT_EQ(o->tag, "probe");
    EXPECT_TRUE(o->onMainThread);
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(EngineHttpClientTest, FailedTransfersHaveNoBodyAndSayWhy) {
    http.server().Post("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(64 * 1024, 'x'), "text/plain");
    });
    http.server().Post("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("late", "text/plain");
    });
    engine::HttpClient client;
    engine::HttpClient::Limits limits;
    // The /big handler sends 65536 bytes against these 1024, and /slow needs 1500 ms against 500,
    // so each one breaks a single limit.
    limits.maxResponseBytes = 1024;
    limits.totalTimeoutMs = 500;
    client.setLimits(limits);
    // The expected fragments leave out the first letter, so they match whether or not the message
    // starts it with a capital.
    const struct {
        std::string url;
        const char* why;
    } cases[] = {
        {http.base("/big"), "larger than 1024"},
        {http.base("/slow"), "imed out"},
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/x", "onnect"},
        {"file:///etc/hostname", "rotocol"},
    };
    for (const auto& c : cases) {
        const auto o = post(client, c.url, "x=1");
        ASSERT_TRUE(o) << c.url;
        EXPECT_FALSE(o->succeed) << c.url;
        // The part of /big that was received before the limit struck must not be handed over as if
        // it were the answer.
        EXPECT_TRUE(o->body.empty()) << c.url;
        EXPECT_NE(o->error.find(c.why), std::string::npos) << c.url << ": " << o->error;
    }
}

TEST_F(EngineHttpClientTest, AClientGoingAwayAbandonsItsTransfers) {
    http.server().Post("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("late", "text/plain");
    });
    // Declared outside the block because the callbacks refer to it and it has to outlive the
    // client.
    bool heard = false;
    {
        engine::HttpClient client;
        for (int i = 0; i < 3; ++i) {
            engine::HttpRequest request;
            request.setUrl(http.base("/slow"));
            request.setRequestType(engine::HttpRequest::Type::Post);
            request.setResponseCallback(
                [&heard](engine::HttpClient*, engine::HttpResponse*) { heard = true; });
            client.send(std::move(request));
        }
        // Long enough for the transfers to start, while the handlers still sleep for 300 ms. No
        // frame is stepped in this block, so the client goes away with its requests unanswered.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A callback left in a queue by the destroyed client would run in these frames and set the
    // flag.
    engine::Director::instance().stepFrames(2);
    EXPECT_FALSE(heard);
}

}  // namespace

#pragma once
// The game's one request channel to its two servers. A screen registers the receiver of the answer,
// then sends a script name with a form-encoded body (built by ServerApi); the channel picks the
// server by the script, posts the body, masks the screen while the request is in flight, reads the
// property-list answer into a dictionary whose leaves are all texts and hands it to the receiver:
// a dictionary, or none when the request failed or the answer was not a dictionary property list.
//
// Each request keeps the receiver registered when it was sent, so an answer never reaches the
// screen of a later request. The receiver's object is held until the answer, and a receiver whose
// object is a node that has left the running scene is not called: its screen is gone. The answer
// dictionary lives until the next answer; receivers copy what they keep.
//
// Answers larger than ANSWER_MAX_BYTES or nested deeper than ANSWER_MAX_DEPTH, truncated or not
// well formed, count as no answer.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Layer.h"
#include "engine/PlistValue.h"
#include "engine/RefPtr.h"
#include "engine/SaxParser.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class HTTPClient : public engine::Layer, public engine::SaxDelegate {
public:
    using Receiver = std::function<void(const engine::PlistValue* answer)>;
    using MaskHook = std::function<void()>;

    static constexpr const char* POST_DATA_TAG = "POST DATA";
    static constexpr std::size_t ANSWER_MAX_BYTES = 4u << 20;
    static constexpr int ANSWER_MAX_DEPTH = 64;

    // Parse states.
    static constexpr int STATE_NONE = 0;
    static constexpr int STATE_KEY = 1;
    static constexpr int STATE_DICT = 2;
    static constexpr int STATE_INTEGER = 3;
    static constexpr int STATE_REAL = 4;
    static constexpr int STATE_STRING = 5;
    static constexpr int STATE_ARRAY = 6;

    static HTTPClient* HTTPC;
    static HTTPClient* instance();

    // The receiver of the answers of the requests sent from now on, until replaced.
    template <class T>
    void setCallbackFunc(T* target, void (T::*memberFunction)(const engine::PlistValue*)) {
        setCallbackFunc(static_cast<engine::Ref*>(target),
                        Receiver([target, memberFunction](const engine::PlistValue* answer) {
                            (target->*memberFunction)(answer);
                        }));
    }
    // target may be null: the receiver is then always called.
    void setCallbackFunc(engine::Ref* target, Receiver receiver);
    // Forgets every receiver of target, registered or bound to a request in flight: its object is
    // going away. Their answers still take the mask away.
    void cancelCallbacks(engine::Ref* target);

    void sendData(const std::string& script, const std::string& body);
    void _sendData(const std::string& url, const std::string& body);
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    // The server of a script: the account server for the account scripts, the game server for all
    // others; then the script's full address.
    static bool isAccountServerScript(const std::string& script);
    std::string urlForScript(const std::string& script) const;

    // The mask shown while requests are in flight: shown at every request, taken away when no
    // request is left in flight. The screens install the shielding layer here.
    static void setMaskHooks(MaskHook show, MaskHook remove);
    std::size_t requestsInFlight() const { return inFlight.size(); }
    // Forgets the requests in flight without calling anyone (tests and tools that reset the
    // engine); their late answers are ignored.
    void forgetRequests();

    // Reads an answer body: the root dictionary, or null. Valid until the next read.
    const engine::PlistValue* readAnswer(std::string_view body);

    void startElement(const std::string& name, const engine::SaxAttributes& attributes) override;
    void endElement(const std::string& name) override;
    void text(std::string_view chars) override;

protected:
    bool init() override;

private:
    struct Binding {
        engine::RefPtr<engine::Ref> target;
        Receiver receiver;
    };
    struct OpenContainer {
        int state;  // STATE_DICT or STATE_ARRAY
        engine::PlistValue value;
        std::string key;  // its key in the enclosing dictionary
        bool isRoot;
    };

    HTTPClient() = default;
    void resetParser();
    int enclosingContainer() const;
    void storeLeaf(std::string value);
    void openContainer(int state);
    void closeContainer(int state);
    static bool shouldCall(const Binding& binding);

    // Result kind: 1, the root of an answer is a dictionary.
    int resultKind = 1;
    engine::PlistValue rootDictionary;
    bool hasRootDictionary = false;
    std::string currentKey;
    std::string currentValue;
    int state = STATE_NONE;
    std::vector<OpenContainer> openContainers;

    Binding registered;
    std::map<std::uint64_t, Binding> inFlight;
    std::uint64_t nextRequestId = 1;
};

/*
 * Posts scripts to the account or game server and turns each answer into a dictionary for the
 * receiver registered at sending time. A request gets an id that travels with it as user data, and
 * inFlight maps that id to its receiver until the answer arrives. Completion removes the entry,
 * parses the body, takes the mask away when nothing else is pending, then calls the receiver. The
 * parser calls back into startElement, text and endElement, which share currentKey, currentValue,
 * state and the stack openContainers; a finished container is moved into its parent, and the root
 * into rootDictionary.
 */
#include "net/HTTPClient.h"

#include <array>
#include <cstring>

#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "net/ServerSettings.h"

HTTPClient* HTTPClient::HTTPC = nullptr;

namespace {

HTTPClient::MaskHook& showMaskHook() {
    static HTTPClient::MaskHook hook;
    return hook;
}

HTTPClient::MaskHook& removeMaskHook() {
    static HTTPClient::MaskHook hook;
    return hook;
}

// The element names the reader acts on, told apart by length first: answers hold hundreds of
// thousands of elements, and comparing each name with every known one dominated the reading time.
enum class Element { Dict, Key, Integer, Real, String, Array, True, False, Other };

// N counts the literal's closing zero, so "key" gives 4 and compares 3 bytes. The name must hold
// at least N - 1 bytes, which the length switch in classify ensures.
template <std::size_t N>
bool is(const std::string& name, const char (&literal)[N]) {
    return std::memcmp(name.data(), literal, N - 1) == 0;
}

Element classify(const std::string& name) {
    switch (name.size()) {
        case 3:
            return is(name, "key") ? Element::Key : Element::Other;
        case 4:
            if (is(name, "dict")) return Element::Dict;
            if (is(name, "real")) return Element::Real;
            if (is(name, "true")) return Element::True;
            return Element::Other;
        case 5:
            if (is(name, "array")) return Element::Array;
            if (is(name, "false")) return Element::False;
            return Element::Other;
        case 6:
            return is(name, "string") ? Element::String : Element::Other;
        case 7:
            return is(name, "integer") ? Element::Integer : Element::Other;
        default:
            return Element::Other;
    }
}

constexpr std::array<const char*, 5> kAccountScripts = {
    "accountLogin.php", "verifyLogin.php", "getOrderId.php", "silverShellPaymentCallBack.php", "IAP.php"};

}  // namespace

HTTPClient* HTTPClient::instance() {
    if (!HTTPC) {
        HTTPC = new HTTPClient();  // the process keeps this reference
        HTTPC->init();
    }
    return HTTPC;
}

bool HTTPClient::init() {
    return engine::Layer::init();
}

void HTTPClient::setMaskHooks(MaskHook show, MaskHook remove) {
    showMaskHook() = std::move(show);
    removeMaskHook() = std::move(remove);
}

// Requests already in flight keep their own copy. The registration outlives a send, so its target
// stays referenced until it is replaced or cancelled.
void HTTPClient::setCallbackFunc(engine::Ref* target, Receiver receiver) {
    registered = Binding{engine::RefPtr<engine::Ref>(target), std::move(receiver)};
}

void HTTPClient::cancelCallbacks(engine::Ref* target) {
    // Null would match the bindings made without a target and silence receivers meant to be called
    // regardless.
    if (!target) return;
    if (registered.target == target) registered = Binding{};
    // Bindings are emptied, not erased: without its entry an answer would be dropped before the
    // step that takes the mask away.
    for (auto& [id, binding] : inFlight)
        if (binding.target == target) binding = Binding{};
}

// Ids are not restarted, so a late answer finds no entry and cannot reach a newer request.
void HTTPClient::forgetRequests() {
    inFlight.clear();
    if (removeMaskHook()) removeMaskHook()();
}

bool HTTPClient::isAccountServerScript(const std::string& script) {
    for (const char* s : kAccountScripts)
        if (script == s) return true;
    return false;
}

// A base of "base//" with the script "a.php" gives "base/a.php".
std::string HTTPClient::urlForScript(const std::string& script) const {
    const ServerSettings& settings = ServerSettings::instance();
    std::string url = isAccountServerScript(script) ? settings.accountUrl() : settings.gameUrl();
    // One "/" between the base and the script, whether the base ends with one or not.
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url + "/" + script;
}

void HTTPClient::sendData(const std::string& script, const std::string& body) {
    if (showMaskHook()) showMaskHook()();
    _sendData(urlForScript(script), body);
}

void HTTPClient::_sendData(const std::string& url, const std::string& body) {
    const std::uint64_t id = nextRequestId++;
    // Bound before the send, so the answer finds its entry however early it comes.
    inFlight[id] = registered;

    const ServerSettings& settings = ServerSettings::instance();
    engine::HttpClient& transport = engine::HttpClient::getInstance();
    // Read, changed and written back, so the transport's other limits stay. The settings are in
    // seconds: 5 becomes 5000 ms.
    engine::HttpClient::Limits limits = transport.getLimits();
    limits.connectTimeoutMs = settings.connectTimeout() * 1000L;
    limits.totalTimeoutMs = settings.requestTimeout() * 1000L;
    transport.setLimits(limits);

    engine::HttpRequest request;
    request.setUrl(url);
    request.setRequestType(engine::HttpRequest::Type::Post);
    request.setRequestData(body);
    request.setTag(POST_DATA_TAG);
    request.setUserData(id);
    request.setResponseCallback([this](engine::HttpClient* client, engine::HttpResponse* response) {
        onHttpRequestCompleted(client, response);
    });
    transport.send(std::move(request));
}

// A target that is no node, such as ListenerController, is called whenever its answer comes.
bool HTTPClient::shouldCall(const Binding& binding) {
    if (!binding.receiver) return false;
    if (!binding.target) return true;
    // A screen that has left the running scene no longer shows anything an answer could change.
    if (auto* node = dynamic_cast<engine::Node*>(binding.target.get())) return node->isRunning();
    return true;
}

void HTTPClient::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response || response->getHttpRequest().getTag() != POST_DATA_TAG) return;
    Binding binding;
    if (auto it = inFlight.find(response->getHttpRequest().getUserData()); it != inFlight.end()) {
        // Taken out before the receiver runs, so the receiver may send again and this request no
        // longer counts for the mask.
        binding = std::move(it->second);
        inFlight.erase(it);
    } else {
        return;  // forgotten: the engine was reset since it was sent
    }
    // The status code is not examined: a failed request has no dictionary in its body.
    const engine::PlistValue* answer = readAnswer(response->getResponseData());
    // Comes before the receiver, so a request sent from inside it shows the mask anew.
    if (inFlight.empty() && removeMaskHook()) removeMaskHook()();
    if (shouldCall(binding)) binding.receiver(answer);
}

void HTTPClient::resetParser() {
    resultKind = 1;
    rootDictionary = engine::PlistValue::dict();
    hasRootDictionary = false;
    currentKey.clear();
    currentValue.clear();
    state = STATE_NONE;
    openContainers.clear();
}

const engine::PlistValue* HTTPClient::readAnswer(std::string_view body) {
    resetParser();
    engine::SaxLimits limits;
    limits.maxBytes = ANSWER_MAX_BYTES;
    limits.maxDepth = ANSWER_MAX_DEPTH;
    const bool ok = !body.empty() && engine::SaxParser::parse(body, *this, nullptr, limits);
    openContainers.clear();
    // A root may already have been stored when the parse failed further on; it is discarded too.
    if (!ok || !hasRootDictionary) {
        rootDictionary = engine::PlistValue::dict();
        hasRootDictionary = false;
        return nullptr;
    }
    return &rootDictionary;
}

int HTTPClient::enclosingContainer() const {
    return openContainers.empty() ? STATE_DICT : openContainers.back().state;
}

void HTTPClient::storeLeaf(std::string value) {
    if (openContainers.empty()) return;  // no dictionary open: the text belongs nowhere
    OpenContainer& top = openContainers.back();
    if (top.state == STATE_ARRAY)
        top.value.append(engine::PlistValue::text(std::move(value)));
    else
        top.value.appendEntry(currentKey, engine::PlistValue::text(std::move(value)));
}

void HTTPClient::openContainer(int kind) {
    // Only a dictionary opened outside every container is the root: an array root gives none.
    const bool isRoot = kind == STATE_DICT && resultKind == 1 && !hasRootDictionary && openContainers.empty();
    if (isRoot) hasRootDictionary = true;
    // The key is copied because nested keys overwrite currentKey. When key "a" holds a dictionary
    // with key "b", currentKey is "b" at the inner end tag, and the kept "a" files the inner
    // dictionary in its parent.
    openContainers.push_back(
        OpenContainer{kind, kind == STATE_DICT ? engine::PlistValue::dict() : engine::PlistValue::array(),
                      currentKey, isRoot});
}

void HTTPClient::closeContainer(int kind) {
    if (openContainers.empty() || openContainers.back().state != kind) return;  // nothing of that kind open
    OpenContainer done = std::move(openContainers.back());
    openContainers.pop_back();
    // One sort once the last entry is in, before the value moves to its parent or the root.
    if (kind == STATE_DICT) done.value.sortEntries();
    if (done.isRoot) {
        rootDictionary = std::move(done.value);
        return;
    }
    if (openContainers.empty()) return;  // a second top-level container: nowhere to store it
    OpenContainer& parent = openContainers.back();
    if (parent.state == STATE_ARRAY)
        parent.value.append(std::move(done.value));
    else
        parent.value.appendEntry(std::move(done.key), std::move(done.value));
}

void HTTPClient::startElement(const std::string& name, const engine::SaxAttributes&) {
    switch (classify(name)) {
        case Element::Dict:
            openContainer(STATE_DICT);
            state = STATE_DICT;
            break;
        case Element::Key:
            // The key is gathered from every piece of character data up to its end tag.
            currentKey.clear();
            state = STATE_KEY;
            break;
        case Element::Integer:
            state = STATE_INTEGER;
            break;
        case Element::Real:
            state = STATE_REAL;
            break;
        case Element::String:
            state = STATE_STRING;
            break;
        case Element::Array:
            openContainer(STATE_ARRAY);
            state = STATE_ARRAY;
            break;
        // Also taken by true and false, whose value comes from the name at the end tag, and by
        // unknown elements, whose text is ignored.
        default:
            state = STATE_NONE;
            break;
    }
}

// Text may come in several pieces, so it is appended. Outside keys and leaves, such as the line
// breaks between elements, it is dropped.
void HTTPClient::text(std::string_view chars) {
    switch (state) {
        case STATE_KEY:
            currentKey.append(chars);
            break;
        case STATE_INTEGER:
        case STATE_REAL:
        case STATE_STRING:
            currentValue.append(chars);
            break;
        default:
            break;
    }
}

void HTTPClient::endElement(const std::string& name) {
    switch (classify(name)) {
        case Element::Dict:
            closeContainer(STATE_DICT);
            break;
        case Element::Array:
            closeContainer(STATE_ARRAY);
            break;
        case Element::True:
            storeLeaf("1");
            break;
        case Element::False:
            storeLeaf("0");
            break;
        case Element::String:
        case Element::Integer:
        case Element::Real:
            storeLeaf(std::move(currentValue));
            // A moved-from string has unspecified content; the clear makes sure the next leaf
            // starts empty.
            currentValue.clear();
            break;
        default:
            break;
    }
    // Keeps white space after an end tag out of currentValue, which is not cleared at a start tag.
    state = STATE_NONE;
}

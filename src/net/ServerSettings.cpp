/*
 * Holds three server addresses and two timeouts, and decides which values may replace the
 * defaults. load() applies defaults, file and environment in that order, so a later source wins
 * wherever its value is acceptable. Both readers go through the public setters, which check first
 * and assign second, so a refused value leaves the earlier one in place. Refusals are collected in
 * an optional list and do not stop the load. The constructor calls load() too, so making the
 * instance already reads file and environment.
 */
#include "net/ServerSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/FileUtils.h"

namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;
// The refusal messages below spell out 600, so they must change together with this limit.
constexpr int kMaxTimeout = 600;

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void note(std::vector<std::string>* problems, const std::string& where, const std::string& key,
          const std::string& what) {
    if (problems) problems->push_back(where + ": " + key + ": " + what);
}

bool parseSeconds(const std::string& text, int& out) {
    // Four digits at most keep atoi far from overflow. "0600" gives 600, while "+5" and "1.5" are
    // refused; "9999" passes here and is stopped by the setter's range check.
    if (text.empty() || text.size() > 4) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::atoi(text.c_str());
    return true;
}

}  // namespace

bool ServerSettings::isAcceptableUrl(const std::string& url) {
    const std::string low = lower(url);
    std::string rest;
    bool secure = false;
    if (low.rfind("https://", 0) == 0) {
        secure = true;
        rest = low.substr(8);
    } else if (low.rfind("http://", 0) == 0) {
        rest = low.substr(7);
    } else {
        return false;
    }
    // The check for @ covers only the part before the first /, ? or #, so an @ in a path is
    // allowed while one in front of the host is refused.
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty() || authority.find('@') != std::string::npos) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c >= 0x7f) return false;
    if (secure) return true;
    std::string host = authority;
    // A bracketed IPv6 host contains colons, so it is cut at the bracket and not at the first
    // colon: [::1]:8601 leaves [::1], localhost:8601 leaves localhost. The whole host must then
    // match, so a longer name that merely begins with localhost is refused for plain http.
    if (host.front() == '[') {
        const auto close = host.find(']');
        if (close == std::string::npos) return false;
        host = host.substr(0, close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

void ServerSettings::resetToDefaults() {
    accountUrl_ = DEFAULT_ACCOUNT_URL;
    gameUrl_ = DEFAULT_GAME_URL;
    payNotifyUrl_ = DEFAULT_PAY_NOTIFY_URL;
    connectTimeout_ = DEFAULT_CONNECT_TIMEOUT;
    requestTimeout_ = DEFAULT_REQUEST_TIMEOUT;
}

void ServerSettings::load(std::vector<std::string>* problems) {
    // Starting from the defaults drops values set by an earlier load or by a setter, so
    // command-line values have to be applied after load().
    resetToDefaults();
    readFile(problems);
    readEnvironment(problems);
}

bool ServerSettings::setAccountUrl(const std::string& url) {
    if (!isAcceptableUrl(url)) return false;
    accountUrl_ = url;
    return true;
}

bool ServerSettings::setGameUrl(const std::string& url) {
    if (!isAcceptableUrl(url)) return false;
    gameUrl_ = url;
    return true;
}

bool ServerSettings::setPayNotifyUrl(const std::string& url) {
    if (!isAcceptableUrl(url)) return false;
    payNotifyUrl_ = url;
    return true;
}

bool ServerSettings::setConnectTimeout(int seconds) {
    if (seconds < 1 || seconds > kMaxTimeout) return false;
    connectTimeout_ = seconds;
    return true;
}

bool ServerSettings::setRequestTimeout(int seconds) {
    if (seconds < 1 || seconds > kMaxTimeout) return false;
    requestTimeout_ = seconds;
    return true;
}

void ServerSettings::readFile(std::vector<std::string>* problems) {
    const auto text = engine::FileUtils::instance().readText(SETTINGS_FILE, kMaxFileBytes);
    if (!text) return;  // no file: the defaults hold
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        note(problems, SETTINGS_FILE, "top level", "not a JSON object; the file is ignored");
        return;
    }
    const struct {
        const char* key;
        bool (ServerSettings::*set)(const std::string&);
    } urls[] = {{"accountUrl", &ServerSettings::setAccountUrl},
                {"gameUrl", &ServerSettings::setGameUrl},
                {"payNotifyUrl", &ServerSettings::setPayNotifyUrl}};
    for (const auto& u : urls) {
        const auto it = doc.find(u.key);
        if (it == doc.end()) continue;
        // The type test comes first because get() throws when the JSON value is not a string. A
        // bad key is noted and the loop goes on to the next.
        if (!it->is_string() || !(this->*u.set)(it->get<std::string>()))
            note(problems, SETTINGS_FILE, u.key, "expected an https address, or http to this machine");
    }
    const struct {
        const char* key;
        bool (ServerSettings::*set)(int);
    } limits[] = {{"connectTimeoutSeconds", &ServerSettings::setConnectTimeout},
                  {"requestTimeoutSeconds", &ServerSettings::setRequestTimeout}};
    for (const auto& l : limits) {
        const auto it = doc.find(l.key);
        if (it == doc.end()) continue;
        // The range is tested as long long before the cast to int; otherwise 4294967297 would be
        // narrowed to 1 and accepted. A value written as 10.0 is not an integer to the parser and
        // is refused.
        if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > kMaxTimeout ||
            !(this->*l.set)(static_cast<int>(it->get<long long>())))
            note(problems, SETTINGS_FILE, l.key, "expected whole seconds from 1 to 600");
    }
}

void ServerSettings::readEnvironment(std::vector<std::string>* problems) {
    const struct {
        const char* name;
        bool (ServerSettings::*set)(const std::string&);
    } urls[] = {{"KV_ACCOUNT_URL", &ServerSettings::setAccountUrl},
                {"KV_GAME_URL", &ServerSettings::setGameUrl},
                {"KV_PAY_NOTIFY_URL", &ServerSettings::setPayNotifyUrl}};
    for (const auto& u : urls) {
        const char* value = std::getenv(u.name);
        // A variable that is set but empty counts as unset and raises no problem.
        if (!value || !*value) continue;
        if (!(this->*u.set)(value))
            note(problems, "environment", u.name, "expected an https address, or http to this machine");
    }
    const struct {
        const char* name;
        bool (ServerSettings::*set)(int);
    } limits[] = {{"KV_CONNECT_TIMEOUT", &ServerSettings::setConnectTimeout},
                  {"KV_REQUEST_TIMEOUT", &ServerSettings::setRequestTimeout}};
    for (const auto& l : limits) {
        const char* value = std::getenv(l.name);
        if (!value || !*value) continue;
        int seconds = 0;
        if (!parseSeconds(value, seconds) || !(this->*l.set)(seconds))
            note(problems, "environment", l.name, "expected whole seconds from 1 to 600");
    }
}

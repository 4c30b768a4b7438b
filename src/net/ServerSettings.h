#pragma once
// Where the game's two servers are and how long the game waits for them. The values come, each
// overriding the one before: built-in defaults (the local servers on loopback), the settings file
// "config/Servers.json" of the data folder, the environment (KV_ACCOUNT_URL, KV_GAME_URL,
// KV_PAY_NOTIFY_URL, KV_CONNECT_TIMEOUT, KV_REQUEST_TIMEOUT), and the command line.
//
// An address must be https, or plain http to this machine (127.0.0.1, ::1, localhost): passwords
// and tokens travel in the bodies, so an address that would send them in the clear to another
// machine is refused and the value before it stays.
#include <string>
#include <vector>

#include "app/Singleton.h"

class ServerSettings : public Singleton<ServerSettings> {
public:
    static constexpr const char* SETTINGS_FILE = "config/Servers.json";
    static constexpr const char* DEFAULT_ACCOUNT_URL = "http://127.0.0.1:8601/quorvuserserver/htdocs/";
    static constexpr const char* DEFAULT_GAME_URL = "http://127.0.0.1:8602/quorvgameserver/htdocs/";
    static constexpr const char* DEFAULT_PAY_NOTIFY_URL =
        "http://127.0.0.1:8601/QuorvUserServer/htdocs/paymentCallBack.php";
    static constexpr int DEFAULT_CONNECT_TIMEOUT = 10;
    static constexpr int DEFAULT_REQUEST_TIMEOUT = 30;

    // Defaults, then the settings file, then the environment. Each refused value is described in
    // *problems ("config/Servers.json: gameUrl: ...").
    void load(std::vector<std::string>* problems = nullptr);
    // Back to the built-in defaults.
    void resetToDefaults();

    // Each setter refuses what the file would refuse and returns false, keeping the old value.
    bool setAccountUrl(const std::string& url);
    bool setGameUrl(const std::string& url);
    bool setPayNotifyUrl(const std::string& url);
    // Whole seconds from 1 to 600.
    bool setConnectTimeout(int seconds);
    bool setRequestTimeout(int seconds);

    const std::string& accountUrl() const { return accountUrl_; }
    const std::string& gameUrl() const { return gameUrl_; }
    const std::string& payNotifyUrl() const { return payNotifyUrl_; }
    int connectTimeout() const { return connectTimeout_; }
    int requestTimeout() const { return requestTimeout_; }

    // https to anywhere, or http to this machine; no user name or password inside.
    static bool isAcceptableUrl(const std::string& url);

private:
    friend class Singleton<ServerSettings>;
    ServerSettings() { load(); }
    void readFile(std::vector<std::string>* problems);
    void readEnvironment(std::vector<std::string>* problems);

    std::string accountUrl_ = DEFAULT_ACCOUNT_URL;
    std::string gameUrl_ = DEFAULT_GAME_URL;
    std::string payNotifyUrl_ = DEFAULT_PAY_NOTIFY_URL;
    int connectTimeout_ = DEFAULT_CONNECT_TIMEOUT;
    int requestTimeout_ = DEFAULT_REQUEST_TIMEOUT;
};

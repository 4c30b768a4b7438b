#pragma once
// The account server and the game server on two ports of one host, each serving its scripts
// under its path, as the game's base URLs name them:
//   http://HOST:ACCOUNT_PORT/quorvuserserver/htdocs/<script>
//   http://HOST:GAME_PORT/quorvgameserver/htdocs/<script>
// The payment channel's notifications reach the account server at
// /QuorvUserServer/htdocs/paymentCallBack.php.
#include <memory>
#include <string>
#include <thread>

#include "server/ServerConfig.h"

namespace server {

class ServerContext;
class ScriptTable;
class AccountService;
class PlayerScripts;
class ArmyScripts;
class CampaignScripts;
class SocialScripts;
class ShopScripts;
class HttpListener;

class LocalServers {
public:
    static constexpr const char* kAccountPath = "/quorvuserserver/htdocs/";
    static constexpr const char* kGamePath = "/quorvgameserver/htdocs/";
    static constexpr const char* kPaymentNotifyPath = "/QuorvUserServer/htdocs/paymentCallBack.php";

    explicit LocalServers(ServerConfig config);
    ~LocalServers();
    LocalServers(const LocalServers&) = delete;
    LocalServers& operator=(const LocalServers&) = delete;

    // Opens the database, reads the content and starts both listeners; false with a reason.
    bool start(std::string* error);
    // Stops both listeners, ends every connection (a request in progress is answered first) and
    // closes the database.
    void stop();
    bool running() const { return running_; }

    int accountPort() const { return accountPort_; }
    int gamePort() const { return gamePort_; }
    std::string accountBaseUrl() const;
    std::string gameBaseUrl() const;

    ServerContext& context() { return *context_; }

private:
    std::unique_ptr<HttpListener> makeListener(ScriptTable& scripts, const std::string& path);

    std::unique_ptr<ServerContext> context_;
    std::unique_ptr<ScriptTable> accountScripts_, gameScripts_;
    std::unique_ptr<AccountService> accounts_;
    std::unique_ptr<PlayerScripts> players_;
    std::unique_ptr<ArmyScripts> armies_;
    std::unique_ptr<CampaignScripts> campaign_;
    std::unique_ptr<SocialScripts> social_;
    std::unique_ptr<ShopScripts> shop_;
    std::unique_ptr<HttpListener> accountHttp_, gameHttp_;
    std::thread accountThread_, gameThread_;
    int accountPort_ = 0, gamePort_ = 0;
    bool running_ = false;
};

}  // namespace server

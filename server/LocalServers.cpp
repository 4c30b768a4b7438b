/*
 * Runs the account listener and the game listener over one shared ServerContext. start() opens the
 * context, fills one script table per listener, binds both ports and gives each listener a thread.
 * A request then goes from the route to ScriptTable::answer, whose text is sent back as a plist.
 * stop() ends the listeners first and closes the context last, because scripts still running use
 * the database. running_ has no lock, so start() and stop() must not run at the same time.
 */
#include "server/LocalServers.h"

#include <sys/resource.h>

#include <chrono>

#include "server/AccountService.h"
#include "server/Answers.h"
#include "server/ArmyScripts.h"
#include "server/CampaignScripts.h"
#include "server/HttpListener.h"
#include "server/PlayerScripts.h"
#include "server/PlistWriter.h"
#include "server/ScriptTable.h"
#include "server/ServerContext.h"
#include "server/ShopScripts.h"
#include "server/SocialScripts.h"

namespace server {

namespace {

const char* const kPlistType = "application/xml; charset=utf-8";

// Sets only the body and its type; res.status keeps the code the listener chose.
void writeRefusal(httplib::Response& res, const std::string& message) {
    res.set_content(PlistWriter::write(Answers::error(message)), kPlistType);
}

// Every connection is a file descriptor: let the process open as many as both listeners may hold,
// as far as the system allows, rather than fail accepting players below the connection limit.
void allowConnections(int perListener) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    // Two listeners plus 256 spare: 2000 connections each make 4256. With a soft limit of 1024 and
    // a hard limit of 4096 the result is 4096, since an ordinary process cannot go past its hard
    // limit.
    rlim_t wanted = static_cast<rlim_t>(2 * perListener + 256);
    if (limit.rlim_cur >= wanted) return;
    limit.rlim_cur = std::min(wanted, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

LocalServers::LocalServers(ServerConfig config)
    : context_(std::make_unique<ServerContext>(std::move(config))) {}

LocalServers::~LocalServers() {
    stop();
}

// The route keeps a reference to scripts, so the table must outlive the returned listener.
std::unique_ptr<HttpListener> LocalServers::makeListener(ScriptTable& scripts, const std::string& path) {
    const ServerConfig& c = context_->config;
    HttpLimits limits;
    limits.maxBodyBytes = c.maxBodyBytes;
    limits.requestSeconds = c.requestSeconds;
    limits.keepAliveSeconds = c.keepAliveSeconds;
    limits.maxConnections = c.maxConnections;
    limits.maxConnectionsPerAddress = c.maxConnectionsPerAddress;
    limits.listenBacklog = c.listenBacklog;
    // Whatever is refused still gets an answer the game can read.
    auto refusal = [](httplib::Response& res, int status) {
        switch (status) {
            case 413:
                writeRefusal(res, "The request is too large.");
                break;
            case 404:
                writeRefusal(res, "No such script on this server.");
                break;
            case 408:
                writeRefusal(res, "The request came too slowly.");
                break;
            case 503:
                writeRefusal(res, "The server is busy. Try again in a moment.");
                break;
            default:
                writeRefusal(res, Answers::kMalformed);
                break;
        }
    };
    auto http = std::make_unique<HttpListener>(limits, refusal);
    // The group captures the script name alone: kGamePath followed by login.php passes "login.php"
    // to answer().
    http->onPost(path + "([A-Za-z0-9_]+\\.php)",
                 [&scripts](const httplib::Request& req, const std::string& body, httplib::Response& res) {
                     res.set_content(scripts.answer(req.matches[1].str(), body, req.remote_addr), kPlistType);
                 });
    return http;
}

bool LocalServers::start(std::string* error) {
    if (running_) return true;
    if (!context_->open(error)) return false;

    accountScripts_ = std::make_unique<ScriptTable>(*context_);
    gameScripts_ = std::make_unique<ScriptTable>(*context_);
    accounts_ = std::make_unique<AccountService>(*context_);
    players_ = std::make_unique<PlayerScripts>(*context_);
    armies_ = std::make_unique<ArmyScripts>(*context_);
    campaign_ = std::make_unique<CampaignScripts>(*context_);
    social_ = std::make_unique<SocialScripts>(*context_);
    shop_ = std::make_unique<ShopScripts>(*context_);
    accounts_->addTo(*accountScripts_);
    players_->addTo(*gameScripts_);
    armies_->addTo(*gameScripts_);
    campaign_->addTo(*gameScripts_);
    social_->addTo(*gameScripts_);
    shop_->addTo(*gameScripts_);

    // Routes are tried in the order they were added, and bindTo() adds a catch-all answering 404,
    // so the script routes must be in place before it.
    accountHttp_ = makeListener(*accountScripts_, kAccountPath);
    gameHttp_ = makeListener(*gameScripts_, kGamePath);
    ScriptTable* accountScripts = accountScripts_.get();
    // This path differs from kAccountPath in its capitals and matching heeds case, so it needs its
    // own route. It captures nothing, hence the fixed script name.
    accountHttp_->onPost(
        kPaymentNotifyPath,
        [accountScripts](const httplib::Request& req, const std::string& body, httplib::Response& res) {
            res.set_content(accountScripts->answer("paymentCallBack.php", body, req.remote_addr), kPlistType);
        });

    const ServerConfig& c = context_->config;
    allowConnections(c.maxConnections);
    accountPort_ = accountHttp_->bindTo(c.host, c.accountPort, error);
    // Both ports are bound before a thread starts, so a failure leaves nothing to join. After a
    // failed account port the game port is not tried, which keeps the first reason in error.
    gamePort_ = accountPort_ > 0 ? gameHttp_->bindTo(c.host, c.gamePort, error) : -1;
    if (accountPort_ <= 0 || gamePort_ <= 0) {
        accountHttp_.reset();
        gameHttp_.reset();
        context_->close();
        return false;
    }
    accountThread_ = std::thread([this] { accountHttp_->serve(); });
    gameThread_ = std::thread([this] { gameHttp_->serve(); });
    // A stop() before the listeners run would be lost, so wait until both take connections.
    for (int i = 0; i < 5000 && !(accountHttp_->is_running() && gameHttp_->is_running()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    running_ = true;
    return true;
}

void LocalServers::stop() {
    if (!running_) return;
    accountHttp_->shutdown();
    gameHttp_->shutdown();
    if (accountThread_.joinable()) accountThread_.join();
    if (gameThread_.joinable()) gameThread_.join();
    // serve() runs on these objects, so they may go only after both joins.
    accountHttp_.reset();
    gameHttp_.reset();
    context_->close();
    running_ = false;
}

std::string LocalServers::accountBaseUrl() const {
    // The port is the one really bound, so the URL also holds when the config asked for port 0; it
    // means something only after a successful start().
    return "http://" + context_->config.host + ":" + std::to_string(accountPort_) + kAccountPath;
}

std::string LocalServers::gameBaseUrl() const {
    return "http://" + context_->config.host + ":" + std::to_string(gamePort_) + kGamePath;
}

}  // namespace server

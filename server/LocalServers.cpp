#include "server/LocalServers.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <chrono>

#include "server/AccountService.h"
#include "server/Answers.h"
#include "server/ArmyScripts.h"
#include "server/CampaignScripts.h"
#include "server/PlayerScripts.h"
#include "server/PlistWriter.h"
#include "server/ScriptTable.h"
#include "server/ServerContext.h"
#include "server/ShopScripts.h"
#include "server/SocialScripts.h"

namespace server {

namespace {

const char* const kPlistType = "application/xml; charset=utf-8";

void writeRefusal(httplib::Response& res, const std::string& message) {
    res.set_content(PlistWriter::write(Answers::error(message)), kPlistType);
}

// The HTTP library listens with a queue of five pending connections: fifty players connecting at
// once overflow it, and the kernel then drops their handshakes, which they only retry a second or
// more later. Linux lets a listening socket be given a longer queue by listening again; the
// library keeps its socket to itself, so find it by the port it is bound to.
void widenListenQueue(int port) {
    rlimit limit{};
    int maxFd = getrlimit(RLIMIT_NOFILE, &limit) == 0
                    ? static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 4096))
                    : 1024;
    for (int fd = 0; fd < maxFd; ++fd) {
        int listening = 0;
        socklen_t size = sizeof listening;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) continue;
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) continue;
        int bound = address.ss_family == AF_INET ? ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port)
                    : address.ss_family == AF_INET6
                        ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                        : -1;
        if (bound == port) ::listen(fd, SOMAXCONN);
    }
}

}  // namespace

LocalServers::LocalServers(ServerConfig config)
    : context_(std::make_unique<ServerContext>(std::move(config))) {}

LocalServers::~LocalServers() {
    stop();
}

void LocalServers::setUp(httplib::Server& http, ScriptTable& scripts, const std::string& path) {
    int workers = std::max(context_->config.workerThreads, 2);
    http.new_task_queue = [workers] { return new httplib::ThreadPool(static_cast<std::size_t>(workers)); };
    http.set_payload_max_length(context_->config.maxBodyBytes);
    http.set_read_timeout(10, 0);
    http.set_write_timeout(10, 0);
    http.set_keep_alive_timeout(5);
    // A client keeps its connection; closing it every few requests races with the client's next one.
    http.set_keep_alive_max_count(100000);
    // Small answers must not wait for the peer's delayed acknowledgement.
    http.set_tcp_nodelay(true);
    http.Post(path + "([A-Za-z0-9_]+\\.php)",
              [&scripts](const httplib::Request& req, httplib::Response& res) {
                  res.set_content(scripts.answer(req.matches[1].str(), req.body), kPlistType);
              });
    // Anything else (another path, another method, a body over the limit) still gets an answer
    // the game can read.
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.status == 413)
            writeRefusal(res, "The request is too large.");
        else if (res.status == 404)
            writeRefusal(res, "No such script on this server.");
        else
            writeRefusal(res, Answers::kMalformed);
    });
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

    accountHttp_ = std::make_unique<httplib::Server>();
    gameHttp_ = std::make_unique<httplib::Server>();
    setUp(*accountHttp_, *accountScripts_, kAccountPath);
    setUp(*gameHttp_, *gameScripts_, kGamePath);
    ScriptTable* accountScripts = accountScripts_.get();
    accountHttp_->Post(
        kPaymentNotifyPath, [accountScripts](const httplib::Request& req, httplib::Response& res) {
            res.set_content(accountScripts->answer("paymentCallBack.php", req.body), kPlistType);
        });

    const ServerConfig& c = context_->config;
    auto bind = [&](httplib::Server& http, int port) {
        return port == 0 ? http.bind_to_any_port(c.host) : (http.bind_to_port(c.host, port) ? port : -1);
    };
    accountPort_ = bind(*accountHttp_, c.accountPort);
    gamePort_ = bind(*gameHttp_, c.gamePort);
    if (accountPort_ <= 0 || gamePort_ <= 0) {
        if (error) *error = "cannot listen on " + c.host + " (ports in use?)";
        accountHttp_.reset();
        gameHttp_.reset();
        context_->close();
        return false;
    }
    widenListenQueue(accountPort_);
    widenListenQueue(gamePort_);
    accountThread_ = std::thread([this] { accountHttp_->listen_after_bind(); });
    gameThread_ = std::thread([this] { gameHttp_->listen_after_bind(); });
    // A stop() before the listeners run would be lost, so wait until both take connections.
    for (int i = 0; i < 5000 && !(accountHttp_->is_running() && gameHttp_->is_running()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    running_ = true;
    return true;
}

void LocalServers::stop() {
    if (!running_) return;
    accountHttp_->stop();
    gameHttp_->stop();
    if (accountThread_.joinable()) accountThread_.join();
    if (gameThread_.joinable()) gameThread_.join();
    accountHttp_.reset();
    gameHttp_.reset();
    context_->close();
    running_ = false;
}

std::string LocalServers::accountBaseUrl() const {
    return "http://" + context_->config.host + ":" + std::to_string(accountPort_) + kAccountPath;
}

std::string LocalServers::gameBaseUrl() const {
    return "http://" + context_->config.host + ":" + std::to_string(gamePort_) + kGamePath;
}

}  // namespace server

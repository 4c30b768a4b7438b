#include "ServerCommand.h"

#include <sodium.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <utility>

#include "ServerLoad.h"
#include "engine/FileUtils.h"
#include "server/LocalServers.h"
#include "server/PostgresConnection.h"

namespace {

struct ServerArgs {
    int port = DEFAULT_SERVER_PORT;
    std::string db = "kv-server.db";
    std::string host = "127.0.0.1";
    std::string starterArmy, starterCollection, shop, giftCodes;
    std::string hashCost = "interactive";
    int perAddress = 0;
    int battleCheckers = 0;
};

// "interactive" leaves the limits already in the configuration, and "min" replaces both with
// libsodium's lowest. Another word returns false with the configuration unchanged, and the callers
// report it under their own command name.
bool applyHashCost(const std::string& cost, server::ServerConfig& c) {
    if (cost == "interactive") return true;
    if (cost == "min") {
        c.pwhashOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
        c.pwhashMemLimit = crypto_pwhash_MEMLIMIT_MIN;
        return true;
    }
    return false;
}

int runServer(const KvOptions& options, const ServerArgs& a) {
    server::ServerConfig c = kvServerConfig(options);
    c.host = a.host;
    c.accountPort = a.port;
    c.gamePort = a.port == 0 ? 0 : a.port + 1;
    c.databasePath = a.db;
    if (!a.starterArmy.empty()) c.starterArmyPath = a.starterArmy;
    if (!a.starterCollection.empty()) c.starterCollectionPath = a.starterCollection;
    c.shopPath = a.shop;
    c.giftCodesPath = a.giftCodes;
    if (a.perAddress > 0) c.maxConnectionsPerAddress = a.perAddress;
    if (a.battleCheckers > 0) c.battleCheckers = a.battleCheckers;
    if (const char* secret = std::getenv("KV_PAYMENT_SECRET")) c.paymentSecret = secret;
    if (!applyHashCost(a.hashCost, c)) {
        std::cerr << "kv server: --hash-cost is interactive or min\n";
        return 2;
    }

    // The listeners' threads inherit this mask, so the signals reach only the wait below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    server::LocalServers servers(c);
    std::string error;
    if (!servers.start(&error)) {
        std::cerr << "kv server: " << error << "\n";
        return 1;
    }
    std::cout << "account server " << servers.accountBaseUrl() << "\n"
              << "game server    " << servers.gameBaseUrl()
              << "\n"
              // A PostgreSQL address may carry a password; it is not shown.
              << "database       " << (server::PostgresConnection::isAddress(a.db) ? "PostgreSQL" : a.db)
              << "\n"
              << std::flush;
    int received = 0;
    sigwait(&signals, &received);
    servers.stop();
    std::cout << "stopped (" << (received == SIGINT ? "interrupt" : "terminate") << "), database closed\n";
    return 0;
}

}  // namespace

server::ServerConfig kvServerConfig(const KvOptions& options) {
    applyKvOptions(options);
    server::ServerConfig c;
    c.definitionsPath = engine::FileUtils::instance().fullPath("config/PrepareData.plist");
    c.dataFolder = engine::FileUtils::instance().getDataRoot();
    // A new player gets the starter kit of the data folder: the army kv battle fights with, and
    // pieces enough to fill an army's points.
    for (auto [file, path] : {std::pair{"config/StarterArmy.txt", &c.starterArmyPath},
                              std::pair{"config/StarterCollection.txt", &c.starterCollectionPath}})
        if (engine::FileUtils::instance().exists(file)) *path = engine::FileUtils::instance().fullPath(file);
    return c;
}

void addServerCommand(CLI::App& app, const KvOptions& options, int& exitCode) {
    auto args = std::make_shared<ServerArgs>();
    CLI::App* cmd = app.add_subcommand("server", "run the local account and game servers until interrupted");
    cmd->add_option("--port", args->port, "account server port; the game server takes the next (0: any free)")
        ->capture_default_str()
        ->check(CLI::Range(0, 65534));
    cmd->add_option("--db", args->db,
                    "SQLite database file (created when missing), or a PostgreSQL database as "
                    "postgresql://...");
    cmd->add_option("--host", args->host, "address to listen on");
    cmd->add_option("--starter-army", args->starterArmy, "tagged army text a new player receives")
        ->check(CLI::ExistingFile);
    cmd->add_option("--starter-collection", args->starterCollection, "collection text a new player receives")
        ->check(CLI::ExistingFile);
    cmd->add_option("--shop", args->shop, "shop offers")->check(CLI::ExistingFile);
    cmd->add_option("--gift-codes", args->giftCodes, "gift codes")->check(CLI::ExistingFile);
    cmd->add_option("--hash-cost", args->hashCost, "password hashing cost: interactive (default) or min");
    cmd->add_option("--max-connections-per-address", args->perAddress,
                    "connections one address may hold on each server at once (default 16)")
        ->check(CLI::Range(1, 100000));
    cmd->add_option("--battle-checkers", args->battleCheckers,
                    "processes that fight reported campaign and arena battles again before they are paid "
                    "(default 2)")
        ->check(CLI::Range(1, 64));
    cmd->callback([&options, &exitCode, args] { exitCode = runServer(options, *args); });

    auto load = std::make_shared<ServerLoadSettings>();
    CLI::App* lcmd = app.add_subcommand("server-load", "load the servers with honest, slow and idle clients");
    lcmd->add_option("--clients", load->clients, "concurrent honest clients")->check(CLI::Range(1, 1000));
    lcmd->add_option("--slow", load->slowClients, "clients that drip their requests a byte a second")
        ->check(CLI::Range(0, 2000));
    lcmd->add_option("--idle", load->idleClients, "clients that connect and say nothing")
        ->check(CLI::Range(0, 2000));
    lcmd->add_option("--target", load->targets,
                     "a running account server as HOST:PORT (its game server on the next port) or "
                     "HOST:PORT:GAMEPORT; repeat for "
                     "several processes. Default: a server pair started here with kv server's settings");
    lcmd->add_option("--seconds", load->seconds, "length of the run")->check(CLI::Range(1, 3600));
    lcmd->add_flag("--reports", load->reports,
                   "each round also asks for a fight of the first stage and reports it won, which the game "
                   "server checks by fighting it again (a pair started here charges no stamina for it)");
    lcmd->add_option("--db", load->databasePath, "database file (default: a new one in a temporary folder)");
    lcmd->add_option("--hash-cost", load->hashCost,
                     "password hashing cost of the pair started here: interactive (default) or min");
    lcmd->callback([&options, &exitCode, load] {
        load->server = kvServerConfig(options);
        if (!applyHashCost(load->hashCost, load->server)) {
            std::cerr << "kv server-load: --hash-cost is interactive or min\n";
            exitCode = 2;
            return;
        }
        exitCode = ServerLoad::run(*load, std::cout, std::cerr);
    });
}

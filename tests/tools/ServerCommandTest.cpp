// kv server with no --port serves where the game looks by default.
#include "ServerCommand.h"

#include <gtest/gtest.h>

#include <string>

#include "net/ServerSettings.h"

namespace {
// The port of an address such as "http://127.0.0.1:8601/path/".
int portOf(const std::string& url) {
    const std::size_t host = url.find("//");
    const std::size_t colon = url.find(':', host == std::string::npos ? 0 : host);
    return colon == std::string::npos ? -1 : std::stoi(url.substr(colon + 1));
}
}  // namespace

TEST(ServerCommand, DefaultPortsAreThoseOfTheGamesDefaultServerAddresses) {
    EXPECT_EQ(portOf(ServerSettings::DEFAULT_ACCOUNT_URL), DEFAULT_SERVER_PORT);
    EXPECT_EQ(portOf(ServerSettings::DEFAULT_GAME_URL), DEFAULT_SERVER_PORT + 1);
}

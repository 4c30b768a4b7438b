#pragma once
// Everything the scripts of both servers share: settings, the database, the secrets and the game
// content read at start-up.
#include <cstdint>
#include <string>

#include "server/ArenaLadder.h"
#include "server/BattleReferee.h"
#include "server/CampaignCatalog.h"
#include "server/Database.h"
#include "server/EquipmentCatalog.h"
#include "server/GiftCodes.h"
#include "server/LoginLimiter.h"
#include "server/Secrets.h"
#include "server/ServerConfig.h"
#include "server/ShopCatalog.h"
#include "server/StarterKit.h"

namespace server {

class ServerContext {
public:
    explicit ServerContext(ServerConfig config);

    // Reads the definitions and the settings files and opens the database; false with a reason.
    bool open(std::string* error);
    void close() {
        db.close();
        referee.stop();
    }

    std::int64_t now() const;

    ServerConfig config;
    Database db;
    Secrets secrets;
    EquipmentCatalog equipment;
    CampaignCatalog campaign;
    StarterKit starter;
    ShopCatalog shop;
    GiftCodes giftCodes;
    ArenaLadder ladder;
    LoginLimiter logins{config};
    BattleReferee referee;
};

}  // namespace server

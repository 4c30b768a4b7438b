#pragma once
// Game-server scripts of the player himself: the game login, the collection, the nick name, gift
// codes and the payment sync.
#include "server/ScriptTable.h"
#include "server/ServerContext.h"

namespace server {

class PlayerScripts {
public:
    explicit PlayerScripts(ServerContext& ctx) : ctx_(ctx) {}
    void addTo(ScriptTable& table);

    static constexpr std::size_t kMaxNickBytes = 48;

private:
    engine::PlistValue login(const ScriptRequest& r);
    engine::PlistValue itemFavorites(const ScriptRequest& r);
    engine::PlistValue createName(const ScriptRequest& r);
    engine::PlistValue exchangeCode(const ScriptRequest& r);
    engine::PlistValue syncPayment(const ScriptRequest& r);

    ServerContext& ctx_;
};

}  // namespace server

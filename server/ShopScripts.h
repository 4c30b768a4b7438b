#pragma once
// Game-server scripts of the shop: the offers and buying them.
#include "server/ScriptTable.h"
#include "server/ServerContext.h"

namespace server {

class ShopScripts {
public:
    explicit ShopScripts(ServerContext& ctx) : ctx_(ctx) {}
    void addTo(ScriptTable& table);

private:
    engine::PlistValue packageList(const ScriptRequest& r);
    engine::PlistValue buyCard(const ScriptRequest& r);

    ServerContext& ctx_;
};

}  // namespace server

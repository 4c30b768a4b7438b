#pragma once
// Game-server scripts of the shop: the offers and buying them. The price is taken and the pieces
// are given in one transaction, so that no purchase, however many run at once, spends without
// giving or gives without spending.
#include <cstdint>
#include <map>
#include <mutex>
#include <random>

#include "server/ScriptTable.h"
#include "server/ServerContext.h"

namespace server {

class ShopScripts {
public:
    explicit ShopScripts(ServerContext& ctx);
    void addTo(ScriptTable& table);

private:
    engine::PlistValue packageList(const ScriptRequest& r);
    engine::PlistValue buyCard(const ScriptRequest& r);
    // The pieces of one purchase: definition id -> count. A pack draws each of its pieces from the
    // definitions of that rarity.
    std::map<int, int> draw(const ShopOffer& offer);

    ServerContext& ctx_;
    std::mutex randomMutex_;
    std::mt19937_64 random_;
};

}  // namespace server

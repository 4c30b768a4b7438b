/*
 * Answers the two shop requests from the loaded catalogue. packageList() sends the offers, and
 * buyCard() takes the package id the client picked, works out the cards, then charges the player
 * and adds the cards in one transaction. Price and contents come from the server's own offer, so
 * the request carries nothing but the id.
 */
#include "server/ShopScripts.h"

#include <sodium.h>

#include <map>

#include "server/Answers.h"
#include "server/PlayerStore.h"
#include "server/Transaction.h"

namespace server {

// The stored lambdas capture this, so the ShopScripts object must outlive its use through the
// table.
void ShopScripts::addTo(ScriptTable& table) {
    table.add("packageList.php", true, [this](const ScriptRequest& r) { return packageList(r); });
    table.add("buyCard.php", true, [this](const ScriptRequest& r) { return buyCard(r); });
}

engine::PlistValue ShopScripts::packageList(const ScriptRequest&) {
    engine::PlistValue singles = engine::PlistValue::array();
    engine::PlistValue packs = engine::PlistValue::array();
    for (const ShopOffer& o : ctx_.shop.offers()) {
        engine::PlistValue e = Answers::empty();
        Answers::put(e, "package_id", o.packageId);
        Answers::put(e, "cost_type", o.costType);
        Answers::put(e, "price", o.price);
        // Packs and single offers go into separate lists with different fields; each list keeps
        // the order of the settings text.
        if (o.pack) {
            Answers::put(e, "white_cnt", o.rarityCounts[0]);
            Answers::put(e, "green_cnt", o.rarityCounts[1]);
            Answers::put(e, "blue_cnt", o.rarityCounts[2]);
            Answers::put(e, "violet_cnt", o.rarityCounts[3]);
            packs.append(std::move(e));
        } else {
            Answers::put(e, "card_id", o.cardId);
            Answers::put(e, "count", o.count);
            singles.append(std::move(e));
        }
    }
    engine::PlistValue d = Answers::empty();
    d.set("single_package_list", std::move(singles));
    d.set("package_list", std::move(packs));
    return d;
}

engine::PlistValue ShopScripts::buyCard(const ScriptRequest& r) {
    std::optional<std::int32_t> id = r.form.integer("package_type");
    if (!id) return Answers::error(Answers::kMalformed);
    const ShopOffer* offer = ctx_.shop.find(*id);
    if (!offer) return Answers::error("This offer is not in the shop.");

    // Pieces are gathered per definition, so a card drawn three times becomes one entry with count
    // 3 and one addItems() call. The drawing needs no database and is done before the lock is
    // taken.
    std::map<int, int> cards;  // definition id -> pieces
    if (offer->pack) {
        for (int r2 = 0; r2 < 4; ++r2) {
            std::vector<int> pool = ctx_.equipment.idsOfRarity(r2 + 1);
            // Each draw is independent and leaves the pool unchanged, so repeats are possible. The
            // test for an empty pool keeps the index valid, as there would be no element 0 to
            // pick.
            for (int k = 0; k < offer->rarityCounts[r2] && !pool.empty(); ++k)
                ++cards[pool[randombytes_uniform(static_cast<std::uint32_t>(pool.size()))]];
        }
    } else {
        cards[offer->cardId] = offer->count;
    }

    // The lock is declared before the transaction, so on every return the transaction is destroyed
    // first, while the lock is still held.
    auto lock = ctx_.db.lock();
    Transaction t(ctx_.db);
    if (!t.active()) return Answers::error(Answers::kStorage);
    // The price is passed as a negative amount: offer 1 of the default shop adds -300 golds.
    // load() has refused negative prices, so a purchase cannot add currency here.
    bool paid = offer->costType == 1 ? PlayerStore::addGolds(ctx_.db, r.userId, -offer->price)
                                     : PlayerStore::addMoney(ctx_.db, r.userId, -offer->price);
    if (!paid) return Answers::error(offer->costType == 1 ? "Not enough gold." : "Not enough diamonds.");
    engine::PlistValue list = engine::PlistValue::array();
    for (const auto& [card, count] : cards) {
        if (!PlayerStore::addItems(ctx_.db, r.userId, card, count)) return Answers::error(Answers::kStorage);
        engine::PlistValue e = Answers::empty();
        Answers::put(e, "card_id", card);
        Answers::put(e, "count", count);
        list.append(std::move(e));
    }
    // Payment and cards count only once this commit succeeds. The returns above skip it, so a
    // failure halfway does not commit a charge without its cards.
    if (!t.commit()) return Answers::error(Answers::kStorage);
    engine::PlistValue d = Answers::empty();
    d.set("card_list", std::move(list));
    return d;
}

}  // namespace server

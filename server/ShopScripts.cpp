/*
 * Lists the shop's offers from the catalogue in memory and sells them against the player's
 * balance. A purchase finds the offer, settles its pieces with draw(), then takes the price and
 * adds the pieces under the database lock in one transaction. The random generator is shared by
 * concurrent purchases and has its own mutex.
 */
#include "server/ShopScripts.h"

#include <sodium.h>

#include "server/Answers.h"
#include "server/PlayerStore.h"
#include "server/Transaction.h"

namespace server {

ShopScripts::ShopScripts(ServerContext& ctx) : ctx_(ctx) {
    std::uint64_t seed = ctx.config.shopSeed;
    // With a fixed seed the draws depend on the order of purchases alone; 0 is replaced by a seed
    // from the system's random source.
    if (seed == 0) randombytes_buf(&seed, sizeof seed);
    random_.seed(seed);
}

std::map<int, int> ShopScripts::draw(const ShopOffer& offer) {
    std::map<int, int> cards;
    if (!offer.pack) {
        cards[offer.cardId] = offer.count;
        return cards;
    }
    // Each draw changes the generator's state, so a pack holds the mutex for its whole draw.
    // Single offers return before this and leave the generator as it was.
    std::lock_guard<std::mutex> hold(randomMutex_);
    for (int rarity = 0; rarity < 4; ++rarity) {
        std::vector<int> pool = ctx_.equipment.idsOfRarity(rarity + 1);
        // rarityCounts starts at 0 while the catalogue's rarities start at 1. Counts of {3, 1, 0,
        // 0} make three draws from rarity 1 and one from rarity 2; drawing a card twice raises its
        // count to 2 instead of adding an entry. A rarity without definitions gives nothing.
        for (int k = 0; k < offer.rarityCounts[rarity] && !pool.empty(); ++k)
            ++cards[pool[random_() % pool.size()]];
    }
    return cards;
}

void ShopScripts::addTo(ScriptTable& table) {
    // The handlers capture this, so the ShopScripts object must outlive the table.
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

    // Drawn before the database lock is taken, so the two locks are never held together here. A
    // purchase that is refused afterwards has still advanced the generator.
    std::map<int, int> cards = draw(*offer);

    auto lock = ctx_.db.lock();
    Transaction t(ctx_.db);
    if (!t.active()) return Answers::error(Answers::kStorage);
    // The price goes in as a negative amount: a price of 300 adds -300. A false result is answered
    // as too small a balance.
    bool paid = offer->costType == 1 ? PlayerStore::addGolds(ctx_.db, r.userId, -offer->price)
                                     : PlayerStore::addMoney(ctx_.db, r.userId, -offer->price);
    if (!paid) return Answers::error(offer->costType == 1 ? "Not enough gold." : "Not enough diamonds.");
    engine::PlistValue list = engine::PlistValue::array();
    for (const auto& [card, count] : cards) {
        // Returning here skips the commit, so the price already taken is not committed without the
        // cards.
        if (!PlayerStore::addItems(ctx_.db, r.userId, card, count)) return Answers::error(Answers::kStorage);
        engine::PlistValue e = Answers::empty();
        Answers::put(e, "card_id", card);
        Answers::put(e, "count", count);
        list.append(std::move(e));
    }
    if (!t.commit()) return Answers::error(Answers::kStorage);
    engine::PlistValue d = Answers::empty();
    d.set("card_list", std::move(list));
    return d;
}

}  // namespace server

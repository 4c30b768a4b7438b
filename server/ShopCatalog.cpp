/*
 * Turns the shop's settings text into a list of offers and looks them up by package id. load()
 * reads line by line and checks card ids and rarities against the equipment catalogue, which must
 * therefore be loaded first. One bad line fails the whole load, so the shop scripts can use an
 * offer without checking it again.
 */
#include "server/ShopCatalog.h"

#include <set>
#include <sstream>

namespace server {

namespace {

const char* const kDefaultShop =
    "# single <package_id> <card_id> <cost_type 1 gold, 0 diamonds> <price> <count>\n"
    "single 1 1001 1 300 2\n"
    "single 2 2041 1 150 2\n"
    "single 3 2048 1 200 2\n"
    "single 4 3112 1 120 2\n"
    "single 5 4151 1 120 2\n"
    "single 6 5221 0 40 1\n"
    "single 7 1035 0 120 1\n"
    "# pack <package_id> <cost_type> <price> <white> <green> <blue> <violet>\n"
    "pack 101 1 1000 4 1 0 0\n"
    "pack 102 1 3000 6 3 1 0\n"
    "pack 103 0 100 3 3 2 1\n";

}  // namespace

const char* ShopCatalog::defaultText() {
    return kDefaultShop;
}

// Earlier offers are dropped at the start. On false, offers_ holds the lines accepted before the
// bad one.
bool ShopCatalog::load(const std::string& text, const EquipmentCatalog& catalog, std::string* error) {
    offers_.clear();
    std::istringstream lines(text);
    std::string line;
    std::set<int> ids;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string kind;
        // Blank lines and lines holding only a comment end up here without a word and are skipped,
        // but they still count in the line number of an error.
        if (!(words >> kind)) continue;
        ShopOffer offer;
        bool read = false;
        if (kind == "single") {
            read = static_cast<bool>(words >> offer.packageId >> offer.cardId >> offer.costType >>
                                     offer.price >> offer.count) &&
                   catalog.find(offer.cardId) && offer.count > 0;
        } else if (kind == "pack") {
            offer.pack = true;
            read = static_cast<bool>(words >> offer.packageId >> offer.costType >> offer.price >>
                                     offer.rarityCounts[0] >> offer.rarityCounts[1] >>
                                     offer.rarityCounts[2] >> offer.rarityCounts[3]);
            // Index 0 to 3 stands for rarity 1 to 4. "pack 101 1 1000 4 1 0 0" asks for four
            // pieces of rarity 1 and one of rarity 2, so both rarities need at least one
            // definition to draw from, while rarities 3 and 4 may be empty.
            for (int r = 0; read && r < 4; ++r)
                read = offer.rarityCounts[r] >= 0 &&
                       (offer.rarityCounts[r] == 0 || !catalog.idsOfRarity(r + 1).empty());
        }
        // A leftover word means too many fields, and a failed insert means the package id was used
        // on an earlier line; both refuse the text. An unknown kind arrives here with read still
        // false.
        std::string rest;
        if (!read || (words >> rest) || offer.price < 0 || (offer.costType != 0 && offer.costType != 1) ||
            !ids.insert(offer.packageId).second) {
            if (error) *error = "shop settings, line " + std::to_string(number) + ": not a valid offer";
            return false;
        }
        offers_.push_back(offer);
    }
    return true;
}

// The pointer leads into offers_, so it is valid only until the next load().
const ShopOffer* ShopCatalog::find(int packageId) const {
    for (const ShopOffer& o : offers_)
        if (o.packageId == packageId) return &o;
    return nullptr;
}

}  // namespace server

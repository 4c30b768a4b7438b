#pragma once
// The shop's offers. Settings text, one offer a line ("#" starts a comment):
//   single <package_id> <card_id> <cost_type> <price> <count>
//   pack <package_id> <cost_type> <price> <white> <green> <blue> <violet>
// cost_type 1 is gold, 0 diamonds. A pack's four counts are pieces drawn from the common,
// uncommon, rare and legendary definitions.
#include <string>
#include <vector>

#include "server/EquipmentCatalog.h"

namespace server {

struct ShopOffer {
    bool pack = false;
    int packageId = 0;
    int cardId = 0;  // single offers
    int costType = 1;
    int price = 0;
    int count = 0;                       // single offers
    int rarityCounts[4] = {0, 0, 0, 0};  // packs
};

class ShopCatalog {
public:
    static const char* defaultText();
    bool load(const std::string& text, const EquipmentCatalog& catalog, std::string* error);
    const std::vector<ShopOffer>& offers() const { return offers_; }
    const ShopOffer* find(int packageId) const;

private:
    std::vector<ShopOffer> offers_;
};

}  // namespace server

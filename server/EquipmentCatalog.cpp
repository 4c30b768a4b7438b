/*
 * Turns the definition records into a map by id, which find and idsOfRarity then read.
 */
#include "server/EquipmentCatalog.h"

#include "server/TaggedText.h"

namespace server {

void EquipmentCatalog::load(const engine::PlistValue& definitions) {
    const engine::PlistValue& records = definitions.get("ModelEquipementEnum").get("equipments");
    for (const engine::PlistValue& record : records.elements()) {
        std::vector<std::string> f = TaggedText::split(record.textOf("gatherInfo"), "#");
        // Fields are taken by position, and one past the end of a short record reads as 0 instead
        // of failing the load.
        auto at = [&](std::size_t i) { return i < f.size() ? TaggedText::toInt(f[i]) : 0; };
        EquipmentInfo info;
        info.id = at(0);
        info.rarity = at(1);
        info.type = at(2);
        info.width = at(4);
        info.height = at(5);
        info.value = at(35);
        add(info);
    }
}

void EquipmentCatalog::add(const EquipmentInfo& info) {
    if (info.id < 0) return;
    // emplace does nothing when the id is already there, which is what keeps the first record.
    byId_.emplace(info.id, info);
}

// The pointer refers to the map's own entry; adding further records does not move it.
const EquipmentInfo* EquipmentCatalog::find(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &it->second;
}

std::vector<int> EquipmentCatalog::idsOfRarity(int rarity) const {
    std::vector<int> ids;
    for (const auto& [id, info] : byId_)
        if (info.rarity == rarity) ids.push_back(id);
    return ids;
}

}  // namespace server

/*
 * Keeps one item per equipment definition and moves their quantities in and out of text. The
 * constructor fills the list from the definition registry; after that Decode only writes into
 * items already there, and Encode writes every item, including those of quantity 0.
 */
#include "model/MetaCollection.h"

#include <algorithm>

#include "definitions/DefinitionText.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelEquipementEnum.h"

MetaCollection::MetaCollection() {
    ModelEquipementEnum::instance();
    items.reserve(ModelEquipementEnum::ALL.size());
    for (const auto& definition : ModelEquipementEnum::ALL)
        items.push_back(engine::adopt(new MetaEquipement(0, definition.get())));
    itemCount = static_cast<int>(items.size());
}

MetaCollection::~MetaCollection() = default;

MetaEquipement* MetaCollection::GetItem(int definitionId) const {
    for (const auto& item : items)
        if (item->definition->id == definitionId) return item.get();
    return nullptr;
}

void MetaCollection::Decode(const std::string& text) {
    std::vector<std::string> fields;
    split(text, SEPARATOR, fields);
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge one.
    const std::size_t count = static_cast<std::size_t>(std::max(0, _ToInt(pieceAt(fields, 0))));
    for (std::size_t k = 0; k < count && 1 + k < fields.size(); ++k) {
        MetaEquipement named(0, nullptr);
        named.Decode(fields[1 + k]);
        // "1[C]5[M]12" gives 5 to each item of definition 12.
        for (const auto& item : items)
            if (item->definition->id == named.definition->id) item->Copy(named);
    }
}

std::string MetaCollection::Encode() const {
    std::string out = std::to_string(items.size());
    for (const auto& item : items) out += SEPARATOR + item->Encode();
    return out;
}

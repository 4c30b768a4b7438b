#pragma once
// What the player owns: one item per equipment definition, in the order of the definitions, whose
// quantity is the number of pieces owned. The army inventories are drawn from it.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "model/MetaEquipement.h"

class MetaCollection : public engine::Ref {
public:
    static inline const std::string SEPARATOR = "[C]";

    // One item of quantity 0 per equipment definition.
    MetaCollection();
    ~MetaCollection() override;

    // "N[C]item 1[C]...[C]item N", each item an "[M]" record. Every item of the named definition
    // takes the quantity; items not named keep theirs, and a definition the collection lacks
    // changes nothing. A count larger than the records present stops at the last record.
    void Decode(const std::string& text);
    std::string Encode() const;

    // The first item of the definition with this id, or null.
    MetaEquipement* GetItem(int definitionId) const;

    std::vector<engine::RefPtr<MetaEquipement>> items;  // never null entries
    int itemCount;  // the number of definitions when the collection was built
};

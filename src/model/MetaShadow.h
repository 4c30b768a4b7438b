#pragma once
// A squad cell covered by a multi-cell unit besides its anchor cell. It remembers the anchor's cell
// index (0 to 17), by which the army editor finds the unit when the player grabs a covered cell.
#include "model/KV_MetaUnit.h"

class MetaShadow : public KV_MetaUnit {
public:
    explicit MetaShadow(int anchorIndex);
    // The same with the given name, as a squad covering several cells at once gives them.
    MetaShadow(int anchorIndex, std::string name);

    int anchorIndex;

private:
    friend class KV_MetaSquad;
    MetaShadow(int anchorIndex, std::string name, const CellDefaults& defaults,
               engine::RefPtr<MetaPlayerEquipement> givenLoadout);
};

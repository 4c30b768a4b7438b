/*
 * Each constructor passes the covered-cell id to the base class and stores the anchor index as
 * given; names and loadouts are moved on, not copied.
 */
#include "model/MetaShadow.h"

#include <utility>

MetaShadow::MetaShadow(int anchorIndex) : KV_MetaUnit(ID_COVERED), anchorIndex(anchorIndex) {}

MetaShadow::MetaShadow(int anchorIndex, std::string name)
    : KV_MetaUnit(ID_COVERED, std::move(name)), anchorIndex(anchorIndex) {}

MetaShadow::MetaShadow(int anchorIndex, std::string name, const CellDefaults& defaults,
                       engine::RefPtr<MetaPlayerEquipement> givenLoadout)
    : KV_MetaUnit(ID_COVERED, std::move(name), defaults, std::move(givenLoadout)), anchorIndex(anchorIndex) {}

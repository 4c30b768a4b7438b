#include "model/MetaShadow.h"

MetaShadow::MetaShadow(int anchorIndex) : KV_MetaUnit(ID_COVERED), anchorIndex(anchorIndex) {}

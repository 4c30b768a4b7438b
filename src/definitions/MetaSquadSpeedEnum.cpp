/*
 * Builds the four squad speeds when the singleton is constructed and finds them by id. ALL_SPEED
 * owns the objects and the SPEED_ pointers only refer to them, so the destructor resets those
 * pointers as it empties the list.
 */
#include "definitions/MetaSquadSpeedEnum.h"

std::vector<engine::RefPtr<MetaSquadSpeed>> MetaSquadSpeedEnum::ALL_SPEED;
MetaSquadSpeed* MetaSquadSpeedEnum::SPEED_NULL = nullptr;
MetaSquadSpeed* MetaSquadSpeedEnum::SPEED_HOLD = nullptr;
MetaSquadSpeed* MetaSquadSpeedEnum::SPEED_SLOW = nullptr;
MetaSquadSpeed* MetaSquadSpeedEnum::SPEED_FAST = nullptr;

MetaSquadSpeedEnum::MetaSquadSpeedEnum() {
    SPEED_NULL = CreateMetaSquadSpeed(-1, "-", 0);
    SPEED_HOLD = CreateMetaSquadSpeed(0, "ID_SQUAD_SPEED_HOLD", 0);
    SPEED_SLOW = CreateMetaSquadSpeed(1, "ID_SQUAD_SPEED_SLOW", 1);
    SPEED_FAST = CreateMetaSquadSpeed(2, "ID_SQUAD_SPEED_FAST", 2);
}

MetaSquadSpeedEnum::~MetaSquadSpeedEnum() {
    SPEED_NULL = SPEED_HOLD = SPEED_SLOW = SPEED_FAST = nullptr;
    ALL_SPEED.clear();
}

MetaSquadSpeed* MetaSquadSpeedEnum::GetFromId(int id) {
    if (!_instance) instance();  // the speeds exist before anyone asks for one
    for (const auto& s : ALL_SPEED)
        if (s->id == id) return s.get();
    return SPEED_NULL;
}

MetaSquadSpeed* MetaSquadSpeedEnum::CreateMetaSquadSpeed(int id, const std::string& name, int value) {
    // The returned pointer survives later growth of the list, because only the references move,
    // not the speed they point to.
    ALL_SPEED.push_back(engine::adopt(new MetaSquadSpeed(id, name, value)));
    return ALL_SPEED.back().get();
}

#pragma once
// The speed a squad marches at: its id (written in the squad's text), its value (march steps per
// turn, also what the server is sent) and its name key (which picks the speed button's picture).
#include <string>
#include <utility>

#include "engine/Ref.h"

class MetaSquadSpeed : public engine::Ref {
public:
    MetaSquadSpeed(int id, std::string name, int value) : id(id), value(value), name(std::move(name)) {}

    int id;
    int value;
    std::string name;
};

#pragma once
// Definition records written the way the definition file writes them, for tests that need a few
// equipment pieces, projectiles, animation sets and the twenty stat kinds.
#include <array>
#include <string>
#include <vector>

#include "../support/DefinitionRecords.h"

namespace records {

inline std::string stats() {
    std::string out;
    for (int id = 1; id <= 20; ++id)
        out += "<dict>" + text("id", std::to_string(id)) + text("type", id <= 10 ? "0" : "1") + "</dict>";
    return "<key>modelStats</key><dict><key>modelStats</key><array>" + out + "</array></dict>";
}

// One equipment piece; record() writes its "gatherInfo" with all 39 positions.
struct Piece {
    int id = 0, rarity = 1, type = 0, genre = 0, largeur = 0, hauteur = 0;
    std::string name = "ID_NAME", details = "ID_DETAILS";
    int projectile = 0, attack = 0, spare10 = 0, caster = 0;
    std::array<int, 20> stats{};
    int spare32 = 0, range = 0, defense = 0, value = 0, picture = 0, reload = 0, sound = 0;
    std::string effects;

    std::string gatherInfo() const {
        std::vector<std::string> p = {std::to_string(id),
                                      std::to_string(rarity),
                                      std::to_string(type),
                                      std::to_string(genre),
                                      std::to_string(largeur),
                                      std::to_string(hauteur),
                                      name,
                                      details,
                                      std::to_string(projectile),
                                      std::to_string(attack),
                                      std::to_string(spare10),
                                      std::to_string(caster)};
        for (int v : stats) p.push_back(std::to_string(v));
        for (int v : {spare32, range, defense, value, picture, reload, sound}) p.push_back(std::to_string(v));
        std::string out;
        for (std::size_t i = 0; i < p.size(); ++i) out += (i ? "#" : "") + p[i];
        return out;
    }
    std::string record() const {
        return "<dict>" + text("gatherInfo", gatherInfo()) + text("arrSpecialEffect", effects) + "</dict>";
    }
};

inline std::string equipment(const std::string& recordsXml) {
    return "<key>ModelEquipementEnum</key><dict><key>equipments</key><array>" + recordsXml +
           "</array></dict>";
}

// A few effect definitions for the "[KK]" pairs: timed effects 2 and 12 (casting damage, cooldowns 4
// and 7), 3 (healing, cooldown 2), 4 (casting boost, cooldown 5) and 6 (damage, cooldown 9, not a
// casting effect); aura 2; stat modifiers 1 and 2 (casting time -2 and -3) and 3 (life +50).
inline std::string effects() {
    auto timed = [](int id, const std::string& type, int cd) {
        return "<dict>" + text("id", std::to_string(id)) + text("type", type) +
               text("CD", std::to_string(cd)) + text("Duration", "-1") + "</dict>";
    };
    auto modifier = [](int id, int type, int value) {
        return "<dict>" + text("id", std::to_string(id)) + text("smType", std::to_string(type)) +
               text("value", std::to_string(value)) + text("limit", "1") + "</dict>";
    };
    std::string aura = "2#1";
    for (int i = 0; i < 25; ++i) aura += "#0";
    return "<key>TimedEffect</key><dict><key>TimedEffect</key><array>" + timed(2, "DmgEffect", 4) +
           timed(3, "LifeEffect", 2) + timed(4, "StatsBoost", 5) + timed(12, "DmgEffect", 7) +
           timed(6, "DmgEffect", 9) + "</array></dict>" +
           "<key>AuraEnum</key><dict><key>Auras</key><array><dict>" + text("gatherInfo", aura) +
           "</dict></array></dict>" +
           "<key>StatsModifierEnum</key><dict><key>StatsModifierEnum</key><array>" + modifier(1, 0, -2) +
           modifier(2, 0, -3) + modifier(3, 1, 50) + "</array></dict>";
}

}  // namespace records

#pragma once
// Definition records written the way the definition file writes them, for tests that need a few
// equipment pieces, projectiles, animation sets and the twenty stat kinds.
#include <array>
#include <string>
#include <vector>

namespace records {

inline std::string text(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>";
}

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

}  // namespace records

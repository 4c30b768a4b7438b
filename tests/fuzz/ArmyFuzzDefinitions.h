#pragma once
// The player-model fuzz targets decode server texts against a tiny definition file built here:
// creatures of the footprints a squad cares about (1 x 1, 2 wide, 3 high, 2 x 2, a full 3 x 6
// block) and one piece of every other kind, each worth some army points.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/DataPool.h"
#include "definitions/MetaSquadSpeedEnum.h"
#include "definitions/ModelAnimEnum.h"
#include "definitions/ModelAttackEnum.h"
#include "definitions/ModelEquipementEnum.h"
#include "definitions/ModelProjectileEffectEnum.h"
#include "definitions/ModelStatsEnum.h"
#include "effects/GameRegistries.h"
#include "engine/PlistReader.h"

namespace armyfuzz {

// One "gatherInfo" record: id, rarity, type, genre, width, height, then zeros up to the value at
// position 35.
inline std::string piece(int id, int type, int genre, int largeur, int hauteur, int value) {
    std::vector<std::string> p = {std::to_string(id),      "1",
                                  std::to_string(type),    std::to_string(genre),
                                  std::to_string(largeur), std::to_string(hauteur)};
    while (p.size() < 35) p.push_back(p.size() == 6 || p.size() == 7 ? "ID" : "0");
    p.push_back(std::to_string(value));
    std::string out;
    for (std::size_t i = 0; i < p.size(); ++i) out += (i ? "#" : "") + p[i];
    return "<dict><key>gatherInfo</key><string>" + out + "</string></dict>";
}

// Builds the registries an army reaches, once per process.
inline void prepare() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    std::string stats;
    for (int id = 1; id <= 20; ++id)
        stats += "<dict><key>id</key><string>" + std::to_string(id) + "</string><key>type</key><string>" +
                 (id <= 10 ? "0" : "1") + "</string></dict>";
    const std::string equipment =
        piece(1001, 0, 103, 1, 1, 10) + piece(1003, 0, 103, 2, 1, 30) + piece(1004, 0, 111, 1, 3, 40) +
        piece(1005, 0, 104, 2, 2, 50) + piece(1006, 0, 100, 3, 6, 90) + piece(2001, 1, 1, 0, 0, 5) +
        piece(3001, 2, 300, 0, 0, 3) + piece(4001, 3, 200, 0, 0, 4) + piece(5001, 4, 501, 0, 0, 2);
    DataPool& pool = Singleton<DataPool>::instance();
    pool.releaseGameData();
    pool.definitions = engine::PlistReader::parse(
        "<plist><dict><key>modelStats</key><dict><key>modelStats</key><array>" + stats +
            "</array></dict><key>ModelEquipementEnum</key><dict><key>equipments</key><array>" + equipment +
            "</array></dict></dict></plist>",
        nullptr, "fuzz");
    InstallGameRegistries();
    pool.buildRegistries();
    if (ModelEquipementEnum::ALL.size() != 9) __builtin_trap();
    // The registries go before the static lists they clear are destroyed at exit.
    std::atexit([] { Singleton<DataPool>::instance().releaseGameData(); });
}

}  // namespace armyfuzz

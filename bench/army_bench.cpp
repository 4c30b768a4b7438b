// Reading the server's text of a full army (five squads with every cell used, 30 unit types) into a
// new army and writing it back, against a definition list the size of the game's.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/DataPool.h"
#include "definitions/MetaSquadSpeedEnum.h"
#include "definitions/ModelAnimEnum.h"
#include "definitions/ModelAttackEnum.h"
#include "definitions/ModelEquipementEnum.h"
#include "definitions/ModelProjectileEffectEnum.h"
#include "definitions/ModelStatsEnum.h"
#include "engine/PlistReader.h"
#include "model/KV_MetaArmy.h"

namespace {

std::string piece(int id, int type, int genre, int largeur, int hauteur, int value) {
    std::vector<std::string> p = {std::to_string(id),      "1",
                                  std::to_string(type),    std::to_string(genre),
                                  std::to_string(largeur), std::to_string(hauteur)};
    while (p.size() < 35) p.push_back(p.size() == 6 || p.size() == 7 ? "ID" : "1");
    p.push_back(std::to_string(value));
    std::string out;
    for (std::size_t i = 0; i < p.size(); ++i) out += (i ? "#" : "") + p[i];
    return "<dict><key>gatherInfo</key><string>" + out + "</string></dict>";
}

// 60 creatures in four footprints (1 x 1, 2 x 2, 2 wide, 3 high), 80 weapons, 40 shields, 40
// armours and 30 special pieces: 250 definitions, as many as the game's file holds.
struct Footprint {
    int largeur, hauteur;
};
constexpr Footprint kFootprints[] = {{1, 1}, {2, 2}, {2, 1}, {1, 3}};

void loadDefinitions() {
    std::string stats;
    for (int id = 1; id <= 20; ++id)
        stats += "<dict><key>id</key><string>" + std::to_string(id) + "</string><key>type</key><string>" +
                 (id <= 10 ? "0" : "1") + "</string></dict>";
    std::string equipment;
    for (int k = 0; k < 60; ++k) {
        const Footprint f = kFootprints[k % 4];
        equipment += piece(1001 + k, 0, 103 + k % 20, f.largeur, f.hauteur, 10 + k);
    }
    for (int k = 0; k < 80; ++k) equipment += piece(2001 + k, 1, 1 + k % 7, 0, 0, 5);
    for (int k = 0; k < 40; ++k) equipment += piece(3001 + k, 2, 300, 0, 0, 3);
    for (int k = 0; k < 40; ++k) equipment += piece(4001 + k, 3, 200, 0, 0, 4);
    for (int k = 0; k < 30; ++k) equipment += piece(5001 + k, 4, 500 + k % 3, 0, 0, 2);
    DataPool& pool = Singleton<DataPool>::instance();
    pool.releaseGameData();
    pool.definitions = engine::PlistReader::parse(
        "<plist><dict><key>modelStats</key><dict><key>modelStats</key><array>" + stats +
            "</array></dict><key>ModelEquipementEnum</key><dict><key>equipments</key><array>" + equipment +
            "</array></dict></dict></plist>",
        nullptr, "bench");
    ModelStatsEnum::instance();
    ModelAttackEnum::instance();
    ModelAnimEnum::instance();
    MetaSquadSpeedEnum::instance();
    ModelProjectileEffectEnum::instance();
    ModelEquipementEnum::instance();
}

// Unit type t (1 to 30) has the footprint (t - 1) mod 4 and pieces spread over the whole list.
std::string unitRecord(int t) {
    const int creature = 1001 + (t - 1) % 4 + 4 * ((t * 7) % 15);
    auto item = [](int quantity, int id) { return std::to_string(quantity) + "[M]" + std::to_string(id); };
    return std::to_string(t) + "[U]Band" + std::to_string(t) + "[U]2[U]5[U]" + item(1, creature) + "[PE]" +
           item(3, 2001 + (t * 13) % 80) + "[PE]" + item(2, 3001 + (t * 5) % 40) + "[PE]" +
           item(1, 4001 + (t * 11) % 40) + "[PE]" + item(0, 5001 + t % 30);
}

// A type of footprint f: footprint f + 1 + 4k.
int typeOf(int footprint, int k) {
    return footprint + 1 + 4 * (k % 7);
}

// Every cell used: a 2 x 2 at (1, 0), single cells at (2, 0), (2, 1), (2, 2), (1, 5), (2, 5), a
// wagon at (1, 2), a tower at (0, 3) and a 2 x 2 at (2, 3).
std::string squadRecord(int n, int column) {
    std::vector<int> cells(18, -2);
    cells[6] = typeOf(1, n);
    cells[12] = typeOf(0, n);
    cells[13] = typeOf(0, n + 1);
    cells[14] = typeOf(0, n + 2);
    cells[11] = typeOf(0, n + 3);
    cells[17] = typeOf(0, n + 4);
    cells[8] = typeOf(2, n);
    cells[3] = typeOf(3, n);
    cells[15] = typeOf(1, n + 3);
    std::string out =
        std::to_string(n) + "[S]" + std::to_string(column) + "[S]" + std::to_string(n % 3) + "[S]";
    for (int c : cells) out += std::to_string(c) + "[S]";
    return out;
}

std::string fullArmy() {
    std::string out = "1[A]0[A]Training Army[A]30[A]";
    for (int t = 1; t <= 30; ++t) out += unitRecord(t) + "[A]";
    const int columns[] = {12, 9, 6, 3, 0};
    for (int n = 1; n <= 5; ++n) out += (n > 1 ? "[A]" : "") + squadRecord(n, columns[n - 1]);
    return out;
}

void decodeAndEncodeFullArmy(benchmark::State& state) {
    loadDefinitions();
    const std::string text = fullArmy();
    {
        KV_MetaArmy check(1);
        check.Decode(text);
        if (check.GetNumUnitInArmy() != 45 || check.unitInventory.size() != 30 || check.Encode() != text)
            state.SkipWithError("the full army does not read back as written");
    }
    for (auto _ : state) {
        engine::RefPtr<KV_MetaArmy> army = engine::adopt(new KV_MetaArmy(1));
        army->Decode(text);
        std::string written = army->Encode();
        benchmark::DoNotOptimize(written);
    }
    Singleton<DataPool>::instance().releaseGameData();
}
BENCHMARK(decodeAndEncodeFullArmy)->Unit(benchmark::kMicrosecond);

// The same, with the new army built and freed outside the measured time: what reading and writing
// the text itself costs.
void decodeAndEncodeIntoANewArmy(benchmark::State& state) {
    loadDefinitions();
    const std::string text = fullArmy();
    for (auto _ : state) {
        state.PauseTiming();
        engine::RefPtr<KV_MetaArmy> army = engine::adopt(new KV_MetaArmy(1));
        state.ResumeTiming();
        army->Decode(text);
        std::string written = army->Encode();
        benchmark::DoNotOptimize(written);
        state.PauseTiming();
        army.reset();
        state.ResumeTiming();
    }
    Singleton<DataPool>::instance().releaseGameData();
}
BENCHMARK(decodeAndEncodeIntoANewArmy)->Unit(benchmark::kMicrosecond);

// The part of the first that is building the five empty squads.
void newArmy(benchmark::State& state) {
    loadDefinitions();
    for (auto _ : state) {
        engine::RefPtr<KV_MetaArmy> army = engine::adopt(new KV_MetaArmy(1));
        benchmark::DoNotOptimize(army.get());
    }
    Singleton<DataPool>::instance().releaseGameData();
}
BENCHMARK(newArmy)->Unit(benchmark::kMicrosecond);

}  // namespace

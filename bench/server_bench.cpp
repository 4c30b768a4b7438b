// What it costs the game server to confirm a reported result: the battle fought again headless
// (a campaign stage with the tests' training army, and an arena match of two full armies), and a
// whole grant-and-report of a campaign fight over HTTP against the local servers on loopback, the
// battle fought in the server's checker process.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/server/StartLocalServers.h"
#include "../tests/support/TrainingKit.h"
#include "engine/PlistReader.h"
#include "server/RefereeBattle.h"

namespace {

void load() {
    static const bool loaded = server::RefereeBattle::load(KV_SOURCE_DIR "/data", nullptr);
    if (!loaded) std::abort();
}

std::vector<std::string> cut(const std::string& text, const std::string& tag) {
    std::vector<std::string> out;
    for (std::size_t at = 0;;) {
        std::size_t hit = text.find(tag, at);
        out.push_back(text.substr(at, hit == std::string::npos ? std::string::npos : hit - at));
        if (hit == std::string::npos) return out;
        at = hit + tag.size();
    }
}

// A main stage's army as the definition file writes it (as the arena's guards get theirs), with
// its first squad's layout in all five squads: the largest army its pieces make.
std::string fullArmyText(int chapter, int stage) {
    std::ifstream in(KV_SOURCE_DIR "/data/config/PrepareData.plist");
    std::stringstream file;
    file << in.rdbuf();
    const engine::PlistValue definitions = engine::PlistReader::parse(file.str());
    const std::string info = definitions.get("CampaignEnum_main")
                                 .get(std::to_string(chapter))
                                 .get(std::to_string(stage))
                                 .textOf("gatherInfo");
    std::vector<std::string> fields = cut(cut(info, "#").at(7), "[A]");
    const std::size_t first = fields.size() - 5;
    const std::vector<std::string> layout = cut(fields[first], "[S]");
    for (std::size_t n = first + 1; n < fields.size(); ++n) {
        std::vector<std::string> squad = cut(fields[n], "[S]");
        for (std::size_t k = 2; k < squad.size() && k < layout.size(); ++k) squad[k] = layout[k];
        std::string joined;
        for (std::size_t k = 0; k < squad.size(); ++k) joined += (k ? "[S]" : "") + squad[k];
        fields[n] = joined;
    }
    std::string army;
    for (std::size_t k = 0; k < fields.size(); ++k) army += (k ? "[A]" : "") + fields[k];
    return army;
}

void BM_FightAgainCampaignStage(benchmark::State& state) {
    load();
    server::RefereeFight fight;
    fight.playerArmy = support::trainingArmy();
    fight.chapter = 1;
    fight.stage = 1;
    long seed = 1;
    for (auto _ : state) {
        fight.seed = seed++;
        benchmark::DoNotOptimize(server::RefereeBattle::fight(fight));
    }
}
BENCHMARK(BM_FightAgainCampaignStage)->Unit(benchmark::kMillisecond);

void BM_FightAgainArenaFullArmies(benchmark::State& state) {
    load();
    server::RefereeFight fight;
    fight.playerArmy = fullArmyText(3, 2);
    fight.enemyArmy = fullArmyText(3, 6);
    long seed = 1;
    int result = 0;
    for (auto _ : state) {
        fight.seed = seed++;
        benchmark::DoNotOptimize(result = server::RefereeBattle::fight(fight));
    }
    state.counters["result"] = result;
    state.counters["armyBytes"] = static_cast<double>(fight.playerArmy.size());
}
BENCHMARK(BM_FightAgainArenaFullArmies)->Unit(benchmark::kMillisecond);

// One player asks for stage 1-1 and reports the victory, again and again; stamina costs nothing
// here so that the fights never run out.
void BM_GrantAndReportOverHttp(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "kv_server_bench_XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    server::ServerConfig config = testServerConfig(folder + "/bench.db");
    config.stageFightStamina = 0;
    server::LocalServers servers(config);
    std::string error;
    if (!servers.start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const char* form = "application/x-www-form-urlencoded";
    httplib::Client accounts("127.0.0.1", servers.accountPort());
    httplib::Client game("127.0.0.1", servers.gamePort());
    auto answer = [](const httplib::Result& r) {
        return r ? engine::PlistReader::parse(r->body) : engine::PlistValue::dict();
    };
    const std::string id = answer(accounts.Post("/quorvuserserver/htdocs/accountLogin.php",
                                                "account=bencher&pass_word=secret", form))
                               .textOf("user_id");
    const std::string token = answer(game.Post("/quorvgameserver/htdocs/login.php",
                                               "user_id=" + id + "&user_password=secret", form))
                                  .textOf("cur_token");
    const std::string auth = "user_id=" + id + "&cur_token=" + token + "&act_id=1&process=1";
    std::int64_t refused = 0;
    for (auto _ : state) {
        const std::string record =
            answer(game.Post("/quorvgameserver/htdocs/requestStageFight.php", auth, form))
                .textOf("record_id");
        const engine::PlistValue paid = answer(game.Post("/quorvgameserver/htdocs/updateStageProcess.php",
                                                         auth + "&fight_result=1&record_id=" + record, form));
        if (!paid.contains("is_first")) ++refused;
    }
    state.counters["refused"] = static_cast<double>(refused);
    state.counters["reports/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    servers.stop();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GrantAndReportOverHttp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

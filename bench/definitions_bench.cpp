// How long the game takes to read its definition file and build every registry, next to the time
// libplist needs only to parse the same XML into its own tree.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/DataPool.h"
#include "engine/FileUtils.h"
#include "engine/PlistReader.h"
#include "engine/SaxParser.h"
#include "effects/GameRegistries.h"

#ifdef KV_WITH_LIBPLIST
#include <plist/plist.h>
#endif

namespace {

// Reads the file once, on the first call, and returns the same string afterwards. That call also
// sets the data root, so it has to come before anything that loads through FileUtils. A file that
// cannot be read gives an empty string, which callers test for.
const std::string& definitionFile() {
    static const std::string text = [] {
        const char* env = std::getenv("KV_DATA_DIR");
        // A KV_DATA_DIR that is set but empty counts as unset and falls back to the source tree's
        // data.
        engine::FileUtils::instance().setDataRoot(env && *env ? env : KV_SOURCE_DIR "/data");
        return engine::FileUtils::instance().readText("config/PrepareData.plist").value_or("");
    }();
    return text;
}

void loadDefinitions(benchmark::State& state) {
    const std::string& text = definitionFile();
    if (text.empty()) return state.SkipWithError("config/PrepareData.plist cannot be read");
    DataPool& pool = Singleton<DataPool>::instance();
    InstallGameRegistries();
    for (auto _ : state) {
        // Releasing sits inside the timed loop, so each pass pays for dropping the previous
        // definitions as well as loading them again.
        pool.releaseGameData();
        pool.prepareGameData();
        benchmark::DoNotOptimize(pool.definitions.size());
    }
    // Counts the XML's size once per pass, which gives a throughput comparable with the parse-only
    // runs below.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(loadDefinitions)->Unit(benchmark::kMillisecond);

void parseOnly(benchmark::State& state) {
    const std::string& text = definitionFile();
    if (text.empty()) return state.SkipWithError("config/PrepareData.plist cannot be read");
    // Parses text already in memory, so no file access is timed.
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlistReader::parse(text).size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(parseOnly)->Unit(benchmark::kMillisecond);

#ifdef KV_WITH_LIBPLIST
void libplistParse(benchmark::State& state) {
    const std::string& text = definitionFile();
    if (text.empty()) return state.SkipWithError("config/PrepareData.plist cannot be read");
    for (auto _ : state) {
        plist_t root = nullptr;
        plist_from_xml(text.data(), static_cast<uint32_t>(text.size()), &root);
        // root starts as null on each pass, so a null here means that this parse produced no tree.
        if (!root) return state.SkipWithError("libplist could not parse the file");
        benchmark::DoNotOptimize(root);
        // Each pass owns its tree and must free it, so the measured time includes the freeing.
        plist_free(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(libplistParse)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

namespace {
// The XML reader alone, with a reader that keeps nothing: the floor under the property-list parse.
void saxOnly(benchmark::State& state) {
    // No byte count is set here, so compare this run with parseOnly by time per pass, not by
    // throughput.
    const std::string& text = definitionFile();
    engine::SaxDelegate nothing;
    for (auto _ : state) benchmark::DoNotOptimize(engine::SaxParser::parse(text, nothing));
}
BENCHMARK(saxOnly)->Unit(benchmark::kMillisecond);
}  // namespace

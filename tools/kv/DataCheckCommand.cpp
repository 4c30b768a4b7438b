/*
 * Adds the "data check" subcommand and prints what the data checker finds, as text or as one JSON
 * object. The exit code is 0 for a report without problems and 1 otherwise.
 */
#include "DataCheckCommand.h"

#include <iomanip>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "DataChecker.h"
#include "engine/FileUtils.h"

namespace {

int check(const KvOptions& options, bool json) {
    applyKvOptions(options);
    const DataReport report = DataChecker::run();
    if (json) {
        // The ordered type keeps keys as they are inserted, so the problems follow the counts.
        nlohmann::ordered_json out;
        for (const auto& [registry, count] : report.counts) out[registry] = count;
        out["problems"] = report.problems;
        std::cout << out.dump(2) << "\n";
    } else {
        std::cout << "data folder " << engine::FileUtils::instance().getDataRoot() << "\n";
        for (const auto& [registry, count] : report.counts)
            std::cout << "  " << std::left << std::setw(28) << registry << count << "\n";
        for (const std::string& p : report.problems) std::cout << "problem: " << p << "\n";
        std::cout << (report.ok() ? std::string("ok") : std::to_string(report.problems.size()) + " problems") << "\n";
    }
    return report.ok() ? 0 : 1;
}

}  // namespace

void addDataCommand(CLI::App& app, const KvOptions& options, int& exitCode) {
    auto* data = app.add_subcommand("data", "work on the data folder");
    data->require_subcommand(1);
    auto* cmd = data->add_subcommand("check", "load the data folder, check every table, fixed slot, text, army and named picture");
    // The callback runs during parsing, after this function has returned, so it shares ownership
    // of the flag. The options and the exit code are held by reference and must outlive the
    // parsing.
    auto json = std::make_shared<bool>(false);
    cmd->add_flag("--json", *json, "print the counts and problems as one JSON object");
    cmd->callback([&options, &exitCode, json] { exitCode = check(options, *json); });
}

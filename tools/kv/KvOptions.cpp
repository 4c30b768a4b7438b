#include "KvOptions.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/FileUtils.h"

void applyKvOptions(const KvOptions& options) {
    if (!options.dataDir.empty()) engine::FileUtils::instance().setDataRoot(options.dataDir);
    srand48(options.seed ? *options.seed : static_cast<long>(std::time(nullptr)));
}

std::string dataFolderError(const std::string& error) {
    std::error_code ec;
    const std::string root = engine::FileUtils::instance().getDataRoot();
    const std::filesystem::path folder = std::filesystem::absolute(root.empty() ? "." : root, ec);
    return error + " (data folder " + folder.lexically_normal().string() +
           "; choose another with --data DIR or KV_DATA_DIR)";
}

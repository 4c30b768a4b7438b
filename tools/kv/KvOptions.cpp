/*
 * Applies the shared options: an empty folder keeps the current data root, and without a seed the
 * clock supplies one.
 */
#include "KvOptions.h"

#include <cstdlib>
#include <ctime>

#include "engine/FileUtils.h"

void applyKvOptions(const KvOptions& options) {
    if (!options.dataDir.empty()) engine::FileUtils::instance().setDataRoot(options.dataDir);
    srand48(options.seed ? *options.seed : static_cast<long>(std::time(nullptr)));
}

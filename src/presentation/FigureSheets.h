#pragma once
// The figures name their pictures by sprite frame: the sheets holding those frames are loaded once,
// as the loading screen does, before any figure is dressed.

namespace KVUtils {

// Adds the start screen's walker sheet and the battle figures' sheet to the sprite-frame cache
// (a sheet missing from the data folder is skipped).
void LoadFigureSheets();

}  // namespace KVUtils

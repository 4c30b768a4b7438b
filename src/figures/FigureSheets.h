#pragma once
// The figures name their pictures by sprite frame and the effects play named animations: the sheets
// holding those frames, and the effect animations drawn from them, are loaded once, as the loading
// screen does, before any figure is dressed or any effect played.

namespace KVUtils {

// Adds the loading screen's sheets to the sprite-frame cache in its order (the start screen's
// walkers, the battle figures, the equipment icons, the four effect sheets; a sheet missing from
// the data folder is skipped), then the effect animations to the animation cache.
void LoadFigureSheets();

}  // namespace KVUtils

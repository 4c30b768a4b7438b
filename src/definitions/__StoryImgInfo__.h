#pragma once
// One picture of a stage's story scene. The list of a stage ends at the first record whose id is 0;
// a negative id shows the picture of the absolute id mirrored left to right.
#include <climits>

#include "engine/Geometry.h"

// The name is the one the campaign screens and stage records know this record by.
struct __StoryImgInfo__ {  // NOLINT(bugprone-reserved-identifier)
    int imgId = 0;
    engine::Vec2 pos;  // in the campaign map's own coordinates

    bool isMirrored() const { return imgId < 0; }
    // The number of the picture file, whichever way it faces.
    int pictureId() const { return imgId >= 0 ? imgId : imgId == INT_MIN ? INT_MAX : -imgId; }
};

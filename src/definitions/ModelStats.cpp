/*
 * Lists the record keys by stat id less one: atkFire, id 5, is KEYS[4].
 */
#include "definitions/ModelStats.h"

const char* const ModelStats::KEYS[20] = {
    "atkSlash",    "atkBlunt", "atkPiercing", "atkExplosion", "atkFire",   "atkIce",   "atkPoison",
    "atkLightning", "atkDark",  "atkHoly",     "rssSlash",     "rssBlunt",  "rssPiercing", "rssExplosion",
    "rssFire",     "rssIce",   "rssPoison",   "rssLightning", "rssDark",   "rssHoly"};

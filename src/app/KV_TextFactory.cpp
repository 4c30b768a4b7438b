#include "app/KV_TextFactory.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/PlistReader.h"

engine::PlistValue KV_TextFactory::LANGUAGE;

namespace {

// Replaces every occurrence of the two-character escape, scanning left to right and going on
// after each replacement.
void resolveEscape(std::string& text, const char* escape, char replacement) {
    std::size_t pos = 0;
    while ((pos = text.find(escape, pos)) != std::string::npos) {
        text.replace(pos, 2, 1, replacement);
        pos += 1;
    }
}

// A count as the language file writes it: leading digits, anything after them ignored; texts
// without digits and out-of-range numbers give 0.
int readCount(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE || value > INT_MAX || value < INT_MIN) return 0;
    return static_cast<int>(value);
}

// A missing or broken language file gives count 0 and no tip, never a division by zero on the
// loading screen.
std::string randomTip(const char* countId, const std::string& prefix) {
    const int count = readCount(KV_TextFactory::LANGUAGE.textOf(countId));
    if (count <= 0) return "";
    const long k = lrand48() % count + 1;
    return KV_TextFactory::LANGUAGE.textOf(prefix + std::to_string(k));
}

}  // namespace

std::string KV_TextFactory::FileForLanguage(int32_t language) {
    switch (language) {
        case LANGUAGE_EN:
            return "config/LANGUAGE_EN.plist";
        case LANGUAGE_CN:
            return "config/LANGUAGE_CN.plist";
        case LANGUAGE_TW:
            return "config/LANGUAGE_TW.plist";
        default:
            return "";
    }
}

void KV_TextFactory::SetLanguage(int32_t language) {
    en_text_factory_language = language;
    const std::string file = FileForLanguage(language);
    if (file.empty()) return;
    LANGUAGE = engine::PlistReader::readDictionary(file);
}

std::string KV_TextFactory::GetMsg(const std::string& id) {
    std::string text = LANGUAGE.textOf(id);
    resolveEscape(text, "\\n", '\n');
    resolveEscape(text, "\\'", '\'');
    return text;
}

std::string KV_TextFactory::GetRandomTips() {
    return randomTip("ID_RANDOM_TIPS_COUNT", "ID_RANDOM_TIPS_");
}

std::string KV_TextFactory::GetRandomLoadingTips() {
    return randomTip("LOADING_TIPS_COUNT", "LOADING_TIP_");
}

std::string KV_TextFactory::GetRarityMsg(int rarity) {
    // The rarity numbers of the equipment definitions: 1 common, 2 uncommon, 3 rare, 4 legendary.
    switch (rarity) {
        case 2:
            return GetMsg("ID_UNCOMMUN_TEXT");
        case 3:
            return GetMsg("ID_RARE_TEXT");
        case 4:
            return GetMsg("ID_LEGENDARY_TEXT");
        default:
            return GetMsg("ID_COMMUN_TEXT");
    }
}

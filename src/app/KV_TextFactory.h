#pragma once
// The localised texts of the selected language, looked up by text id ("ID_MSG_NET_ERR"), and the
// random tips of the loading screen and the menus.
#include <cstdint>
#include <string>

#include "app/Singleton.h"
#include "engine/PlistValue.h"

class KV_TextFactory : public Singleton<KV_TextFactory> {
  public:
    static constexpr int32_t LANGUAGE_EN = 0;
    static constexpr int32_t LANGUAGE_CN = 1;
    static constexpr int32_t LANGUAGE_TW = 2;

    // The dictionary of the language file loaded last (text id -> text).
    static engine::PlistValue LANGUAGE;

    // 0 English, 1 Simplified Chinese, 2 Traditional Chinese.
    int32_t en_text_factory_language = LANGUAGE_CN;

    // Stores the language; 0, 1 and 2 also load their file in place of the current dictionary.
    void SetLanguage(int32_t language);

    // The text of id with "\n" and "\'" resolved; the empty text for an unknown id.
    static std::string GetMsg(const std::string& id);
    // A random tip, raw: no escape is resolved. The empty text when the file gives no tips.
    static std::string GetRandomTips();
    static std::string GetRandomLoadingTips();
    // The name of an equipment rarity; anything unknown is named as common.
    static std::string GetRarityMsg(int rarity);

    // The language file of a language number, or the empty text for a number without one.
    static std::string FileForLanguage(int32_t language);

  private:
    friend class Singleton<KV_TextFactory>;
    KV_TextFactory() = default;
};

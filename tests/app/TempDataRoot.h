#pragma once
// A data folder of its own for one test: files written into a fresh temporary folder, which is the
// game's data root until the object goes away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/FileUtils.h"

class TempDataRoot {
  public:
    TempDataRoot() : previous_(engine::FileUtils::instance().getDataRoot()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv_app_XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
        EXPECT_FALSE(dir_.empty()) << "cannot make a temporary data folder";
        engine::FileUtils::instance().setDataRoot(dir_);
    }
    ~TempDataRoot() {
        engine::FileUtils::instance().setDataRoot(previous_);
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    TempDataRoot(const TempDataRoot&) = delete;
    TempDataRoot& operator=(const TempDataRoot&) = delete;

    void write(const std::string& name, const std::string& content) const {
        const auto path = std::filesystem::path(dir_) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // A language file whose root dictionary maps each id to its text (texts need no XML escaping).
    void writeLanguage(const std::string& name, const std::map<std::string, std::string>& texts) const {
        std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
        for (const auto& [id, text] : texts) doc += "<key>" + id + "</key><string>" + text + "</string>\n";
        doc += "</dict>\n</plist>\n";
        write(name, doc);
    }

  private:
    std::string previous_;
    std::string dir_;
};

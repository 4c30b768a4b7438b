#pragma once
// Builds widget trees from layout files (data/GUI/*.ExportJson, our own JSON format; data/GUI/FORMAT.md
// describes every key). A layout that cannot be read, is not well-formed JSON, holds a value of the
// wrong type or range, names an unknown widget type or nests too deep gives no widget and one line
// naming the file and the place: the byte offset of a syntax error, or the JSON-pointer path of the
// offending value.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Widget;

class LayoutReader {
  public:
    // The file-level facts of a layout.
    struct Info {
        int version = 0;
        Size designSize{1136, 640};
        std::vector<std::string> atlases;  // sprite sheets the layout's pictures come from
    };

    static constexpr int kFormatVersion = 1;
    static constexpr int kMaxWidgetDepth = 64;         // the root is depth 1
    static constexpr int kMaxJsonDepth = 256;          // arrays and objects inside each other
    static constexpr std::size_t kMaxBytes = 4 << 20;  // no layout comes near this

    // The root widget (autoreleased) of a file of the data folder, or null with *error set.
    static Widget* widgetFromFile(const std::string& name, std::string* error = nullptr,
                                  Info* info = nullptr);
    // The same from text; `source` names it in error lines.
    static Widget* widgetFromJson(std::string_view text, std::string* error = nullptr, Info* info = nullptr,
                                  std::string_view source = "layout");
};

}  // namespace engine

#pragma once
// The mail screen (scene 15): the first ten mails the server holds for the player, newest first,
// each with its sender, date and text. Mails are read only.
#include "engine/PlistValue.h"
#include "engine/UILayer.h"

namespace engine {
class ListView;
}

class PublicTopLayer;

class EmailScene : public engine::UILayer {
public:
    static constexpr const char* LAYOUT_FILE = "EmailUI_1.ExportJson";
    static constexpr const char* LINE_FILE = "List_EmailLine.ExportJson";

    static EmailScene* create();

    void onEnterTransitionDidFinish() override;
    void emailCallBack(const engine::PlistValue* answer);

    engine::ListView* getListView() const { return listView; }

protected:
    EmailScene() = default;
    bool init() override;

private:
    PublicTopLayer* topLayer = nullptr;
    engine::ListView* listView = nullptr;
};

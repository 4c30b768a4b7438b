#pragma once
// The confirmation of the unit editor: how many copies of the designed unit type to build. Each copy
// added takes one of every piece in use from the army's stock at once, and each one taken away gives
// them back, so the stock shown is always what is left. Finishing asks the server to build them;
// on its yes the army gains (or changes) the unit type, and the editor closes.
#include "engine/PlistValue.h"
#include "engine/RefPtr.h"
#include "engine/UILayer.h"
#include "screens/UnitSlotLocks.h"

namespace engine {
class Widget;
}
class KV_MetaArmy;
class KV_MetaUnit;
class UnitCreationScreen;
class UnitView;

class CreateComfirmLayer : public engine::UILayer {
public:
    static constexpr int MAX_COUNT = 99;
    static constexpr float SLIDE_SECONDS = 0.5f;

    static CreateComfirmLayer* create(UnitCreationScreen* editor, KV_MetaUnit* unit,
                                      const UnitSlotLocks& locks);
    ~CreateComfirmLayer() override;

    void onEnter() override;
    void onClickPlus(engine::Widget* sender, engine::TouchEventType type);
    void onClickMinus(engine::Widget* sender, engine::TouchEventType type);
    void onClickFinish(engine::Widget* sender, engine::TouchEventType type);
    void onClickCancel(engine::Widget* sender, engine::TouchEventType type);
    void createArmyUnitCallBack(const engine::PlistValue* answer);

    // The number of copies chosen.
    int getCount() const;
    // The stock left of the piece in a slot (0 creature .. 4 special), 0 when none.
    int stockOf(int slot) const;

protected:
    CreateComfirmLayer() = default;
    bool initWith(UnitCreationScreen* editor, KV_MetaUnit* unit, const UnitSlotLocks& locks);

private:
    void refresh();
    void slideOut(bool thenCloseEditor);
    int definitionAt(int slot) const;

    UnitCreationScreen* editor = nullptr;  // the editor holds this layer
    engine::RefPtr<KV_MetaUnit> unit;      // its available count is the number of copies chosen
    engine::RefPtr<KV_MetaArmy> army;
    bool success = false;
    bool closing = false;
    UnitSlotLocks locks;
    engine::Widget* root = nullptr;
    engine::Widget* panel = nullptr;
    UnitView* figure = nullptr;
};

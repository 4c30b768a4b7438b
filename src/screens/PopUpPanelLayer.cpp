/*
 * Gives pop-up windows their shared life cycle: load the layout with the panel at scale 0, grow it
 * on entering, filter the taps, and shrink it before removal. The closing flag ties these steps
 * together; once it is set, taps are refused and close() has no further effect.
 */
#include "screens/PopUpPanelLayer.h"

#include "app/KV_SfxFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/EaseBackIn.h"
#include "engine/EaseBackOut.h"
#include "engine/LayoutReader.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "net/HTTPClient.h"

engine::Widget* PopUpPanelLayer::loadWindow(const char* layoutFile, const char* panelName) {
    engine::Widget* root = engine::LayoutReader::widgetFromFile(getWidgetPatchFromFileName(layoutFile));
    if (!root) return nullptr;
    addWidget(root);
    // A layout without the named panel is still shown, but it has no animation and close() removes
    // it at once.
    panel = root->findWidget(panelName);
    if (panel) panel->setScale(0);
    return root;
}

void PopUpPanelLayer::bindCloseButton(engine::Widget* root) {
    auto* closeButton = dynamic_cast<engine::Button*>(root->findWidget("Button_Close"));
    if (!closeButton) return;
    closeButton->setPressedActionEnabled(true);
    onTap(closeButton, this, &PopUpPanelLayer::onClickClose);
}

// Plays the sound as a side effect, so a handler should call it once per tap. Refused taps stay
// silent.
bool PopUpPanelLayer::acceptsTap(engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || closing) return false;
    playSound(KV_SfxFactory::GetOKSoundId());
    return true;
}

void PopUpPanelLayer::onEnter() {
    UILayer::onEnter();
    // A window that enters again while closing must not start growing.
    if (panel && !closing)
        panel->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(ANIMATION_SECONDS, 1)));
}

void PopUpPanelLayer::close() {
    if (closing) return;
    closing = true;
    // Cancelled at once, not after the animation, so no answer reaches the window while it
    // shrinks.
    HTTPClient::instance()->cancelCallbacks(this);
    // The layer's removal hangs on the end of the animation, which needs a panel to run on and a
    // running window.
    if (!panel || !isRunning()) {
        removeFromParent(true);
        return;
    }
    // A window closed within its first 0.3 seconds is still growing, and the two scalings would
    // work against each other.
    panel->stopAllActions();
    panel->runAction(
        engine::Sequence::create({engine::EaseBackIn::create(engine::ScaleTo::create(ANIMATION_SECONDS, 0)),
                                  engine::CallFunc::create([this] { removeFromParent(true); })}));
}

void PopUpPanelLayer::onClickClose(engine::Widget*, engine::TouchEventType type) {
    if (!acceptsTap(type)) return;
    close();
}

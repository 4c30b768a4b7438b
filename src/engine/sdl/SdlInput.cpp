/*
 * Routes each SDL event to the director's touch and keypad dispatchers or to the text field that
 * holds the keyboard. The event type decides the path; a key press goes to the attached field if
 * there is one, and only otherwise can the back key reach the dispatcher. Mouse and finger
 * positions are converted with the stored window size, so a size change has to be taken in before
 * the positions that follow it. A press first gives the attached field the chance to let the
 * keyboard go, and then reaches the touch dispatcher.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/TextField.h"

namespace engine {

namespace {

// SDL hands over a string that the caller must release, so it is copied before SDL_free. A null
// result becomes an empty string.
std::string systemClipboard() {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}

// Walks depth first in child order, which becomes the Tab order. A hidden node cuts off its whole
// subtree, while a field with touch disabled is only left out itself and its children are still
// searched.
void collectFields(Node* node, std::vector<TextField*>& out) {
    if (!node || !node->isVisible()) return;
    if (auto* field = dynamic_cast<TextField*>(node); field && field->isTouchEnabled()) out.push_back(field);
    for (Node* child : node->getChildren()) collectFields(child, out);
}

// The field after (or before) this one in its window: the windows are the running scene's own
// children, so Tab never jumps into a window underneath.
TextField* neighbourField(TextField* field, bool backwards) {
    // Climbs until the node's parent has no parent of its own: from field, panel, window, scene it
    // stops at the window.
    Node* window = field;
    while (window->getParent() && window->getParent()->getParent()) window = window->getParent();
    std::vector<TextField*> fields;
    collectFields(window, fields);
    const auto at = std::find(fields.begin(), fields.end(), field);
    // A lone field has no neighbour, and a field that is hidden or not touchable is missing from
    // its own list.
    if (fields.size() < 2 || at == fields.end()) return nullptr;
    const std::size_t i = static_cast<std::size_t>(at - fields.begin());
    // Going back adds size - 1 instead of subtracting, because the index is unsigned: with three
    // fields, back from 0 gives (0 + 2) % 3 = 2.
    return fields[(i + (backwards ? fields.size() - 1 : 1)) % fields.size()];
}

}  // namespace

void SdlInput::setWindowSize(int w, int h) {
    // At least one pixel each way, since toDesign divides by both.
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
}

Vec2 SdlInput::toDesign(float x, float y) const {
    const Size design = Director::instance().getWinSize();
    // In a 1280x720 window with a 640x360 design, pixel (320, 180) becomes (160, 270).
    return {x * design.width / float(width_), (float(height_) - y) * design.height / float(height_)};
}

void SdlInput::touchBeganAt(Vec2 at) {
    TextField* field = TextField::getAttached();
    if (!field) return;
    const Vec2 local = field->convertToNodeSpace(at);
    const Size s = field->getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > s.width || local.y > s.height) field->detachWithIME();
}

bool SdlInput::handleKey(const SDL_Event& e) {
    const SDL_Keycode key = e.key.keysym.sym;
    TextField* field = TextField::getAttached();
    if (!field) {
        // Repeats of a held key are ignored, so one press goes back one step.
        if (!e.key.repeat && isBackKey(key)) Director::instance().getKeypadDispatcher().dispatchBack();
        return true;
    }
    // Holds a reference so that the field outlives whatever the calls below set off.
    RefPtr<TextField> keep(field);
    // While the input method composes, it owns the editing keys.
    if (!field->getComposition().empty() && !isBackKey(key)) return true;
    const bool ctrl = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
    switch (key) {
        case SDLK_BACKSPACE:
            field->deleteBackward();
            break;
        case SDLK_DELETE:
            field->deleteForward();
            break;
        case SDLK_LEFT:
            field->moveCaretLeft();
            break;
        case SDLK_RIGHT:
            field->moveCaretRight();
            break;
        case SDLK_HOME:
            field->setCaretPosition(0);
            break;
        case SDLK_END:
            field->setCaretPosition(field->getCharacterCount());
            break;
        case SDLK_TAB:
            if (TextField* next = neighbourField(field, shift)) next->attachWithIME();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!e.key.repeat) field->insertText("\n");
            break;
        case SDLK_v:
            // Without the modifier nothing happens here, because the letter itself arrives as
            // SDL_TEXTINPUT.
            if (ctrl) field->paste(clipboard_ ? clipboard_() : systemClipboard());
            break;
        case SDLK_INSERT:
            if (shift) field->paste(clipboard_ ? clipboard_() : systemClipboard());
            break;
        default:
            if (!e.key.repeat && isBackKey(key)) field->detachWithIME();
            break;
    }
    return true;
}

int SdlInput::touchIdOf(int64_t finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 1;
    // Looks for the lowest free id: with 1 and 3 in use the new finger gets 2. The break leaves
    // before the increment, so id is still the free one.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [f, used] : fingers_) taken = taken || used == id;
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

bool SdlInput::handle(const SDL_Event& e) {
    Director& director = Director::instance();
    TouchDispatcher& touches = director.getTouchDispatcher();
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) setWindowSize(e.window.data1, e.window.data2);
            return true;
        case SDL_KEYDOWN:
            return handleKey(e);
        case SDL_TEXTINPUT:
            if (TextField* field = TextField::getAttached()) {
                RefPtr<TextField> keep(field);
                field->insertText(e.text.text);
            }
            return true;
        case SDL_TEXTEDITING:
            if (TextField* field = TextField::getAttached()) field->setComposition(e.edit.text);
            return true;
        case SDL_MOUSEBUTTONDOWN:
            // A touch screen's fingers come as finger events; their mouse copies are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            // Lets motion and release count only after a press that was passed on.
            mouseDown_ = true;
            touchBeganAt(toDesign(float(e.button.x), float(e.button.y)));
            touches.touchBegan(kMouseTouchId, toDesign(float(e.button.x), float(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
            touches.touchMoved(kMouseTouchId, toDesign(float(e.motion.x), float(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                return true;
            mouseDown_ = false;
            touches.touchEnded(kMouseTouchId, toDesign(float(e.button.x), float(e.button.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const Vec2 at = toDesign(e.tfinger.x * float(width_), e.tfinger.y * float(height_));
            // Only a finger going down may create an id; motion or lifting of an unknown finger
            // gets -1 and is dropped.
            const int id = touchIdOf(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            if (e.type == SDL_FINGERDOWN) {
                touchBeganAt(at);
                touches.touchBegan(id, at);
            } else if (e.type == SDL_FINGERMOTION) {
                touches.touchMoved(id, at);
            } else {
                touches.touchEnded(id, at);
                // Erased after the dispatch, which frees the id for the next finger.
                fingers_.erase(e.tfinger.fingerId);
            }
            return true;
        }
        default:
            return true;
    }
}

}  // namespace engine

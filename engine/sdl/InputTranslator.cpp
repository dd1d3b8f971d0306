/*
 * Maps SDL's mouse, wheel, text and key events onto the engine: handle() sorts them by type and
 * reports whether one was used. m_pressed and m_pointer are the state shared between events: drags
 * and releases count only after a press, and the wheel acts at the last known pointer position. An
 * open press is ended by a release or a cancel before another begins, so the dispatcher sees one
 * mouse touch at a time.
 */
#include "engine/sdl/InputTranslator.h"

#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/sdl/WheelScroller.h"

namespace engine::sdl {

namespace {

EventDispatcher& dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

// The text without its last code point.
std::string withoutLastCodePoint(const std::string& utf8) {
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the byte that starts the last code
    // point, so a three-byte Korean syllable goes as a whole. Empty text stays empty.
    size_t end = utf8.size();
    while (end > 0) {
        --end;
        if ((static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80) break;
    }
    return utf8.substr(0, end);
}

}  // namespace

InputTranslator::InputTranslator(Size windowPoints, Size windowPixels)
    : m_windowPoints(windowPoints), m_windowPixels(windowPixels) {}

Vec2 InputTranslator::toWindowPoint(int x, int y) const {
    // Scales and flips: with 640 x 960 points on 320 x 480 pixels, y = 100 becomes 960 - 200 =
    // 760. A zero pixel size falls back to a scale of 1 instead of dividing by zero.
    const float sx = m_windowPixels.width > 0 ? m_windowPoints.width / m_windowPixels.width : 1;
    const float sy = m_windowPixels.height > 0 ? m_windowPoints.height / m_windowPixels.height : 1;
    return {static_cast<float>(x) * sx, m_windowPoints.height - static_cast<float>(y) * sy};
}

bool InputTranslator::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            pressAt(toWindowPoint(event.button.x, event.button.y));
            return true;
        case SDL_MOUSEMOTION:
            // Kept up to date without a press too, since wheel events scroll whatever is under
            // m_pointer.
            m_pointer = toWindowPoint(event.motion.x, event.motion.y);
            if (!m_pressed) return false;
            dragTo(m_pointer);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !m_pressed) return false;
            releaseAt(toWindowPoint(event.button.x, event.button.y));
            return true;
        case SDL_MOUSEWHEEL: {
            const float notches =
                event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
            return WheelScroller::scroll(Director::getInstance()->getRunningScene(), m_pointer,
                                         notches);
        }
        case SDL_TEXTINPUT:
            return typeText(event.text.text);
        case SDL_KEYDOWN:
            return pressKey(event.key.keysym.sym);
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            cancelPress();
            return true;
        default:
            return false;
    }
}

void InputTranslator::pressAt(Vec2 point) {
    // A press whose release never came (the pointer left the window) ends before a new one.
    if (m_pressed) dispatcher().dispatchTouchCancelled(m_pointer, kMouseTouchId);
    m_pressed = true;
    m_pointer = point;
    dispatcher().dispatchTouchBegan(point, kMouseTouchId);
}

void InputTranslator::dragTo(Vec2 point) {
    dispatcher().dispatchTouchMoved(point, kMouseTouchId);
}

void InputTranslator::releaseAt(Vec2 point) {
    m_pressed = false;
    m_pointer = point;
    dispatcher().dispatchTouchEnded(point, kMouseTouchId);
}

void InputTranslator::cancelPress() {
    if (!m_pressed) return;
    // Cleared before the dispatch, so a listener that calls back into cancelPress() does not send
    // a second cancel.
    m_pressed = false;
    dispatcher().dispatchTouchCancelled(m_pointer, kMouseTouchId);
}

void InputTranslator::tapAt(Vec2 windowPoint) {
    cancelPress();
    pressAt(windowPoint);
    releaseAt(windowPoint);
}

bool InputTranslator::typeText(const char* utf8) {
    RefPtr<EditBox> box(EditBox::getFocused());
    if (!box) return false;
    box->insertText(utf8);
    return true;
}

bool InputTranslator::pressKey(SDL_Keycode key) {
    RefPtr<EditBox> box(EditBox::getFocused());
    if (!box) return false;
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            box->pressReturn();
            return true;
        case SDLK_BACKSPACE:
            // Backspace in an empty box changes nothing but still counts as handled.
            if (!box->getText().empty()) box->setText(withoutLastCodePoint(box->getText()));
            return true;
        default:
            return false;
    }
}

void InputTranslator::syncTextInput() {
    EditBox* box = EditBox::getFocused();
    const bool wanted = box && box->isRunning();
    // SDL is called only when the wanted state differs from the current one, so repeated calls do
    // nothing.
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace engine::sdl

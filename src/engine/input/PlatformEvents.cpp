/*
 * Drains the SDL event queue once per call and passes pointer, key and foreground changes on to
 * PointerInput, KeyInput and AppEvents. Pointer positions go through the caller's toCanvas first,
 * so the rest of the engine sees canvas pixels only. Links are handled apart from the queue:
 * OpenUrl gives SDL only what IsSafeUrl accepts.
 */
#include "engine/input/PlatformEvents.h"

#include <SDL.h>
#include <cstring>
#include <spdlog/spdlog.h>

#include "engine/input/KeyInput.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/AppEvents.h"

namespace engine {

namespace {

void ToggleFullscreen(Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return;
    // The desktop flag includes the bit of plain fullscreen, so a window in either mode counts as
    // full and goes back to windowed.
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        spdlog::warn("fullscreen toggle failed: {}", SDL_GetError());
}

void SetBackground(bool background, bool& current) {
    // Minimizing and the app lifecycle events can both report the same change; listeners hear of
    // it once, since a repeated state stops here.
    if (background == current) return;
    current = background;
    spdlog::info("app {} the foreground", background ? "left" : "returned to");
    AppEvents::Pause().Emit(background);
}

}  // namespace

bool PlatformEvents::Pump(const ToCanvasFn& toCanvas) {
    // Static because the state must outlast a single call: the pause and the return usually arrive
    // in different frames.
    static bool inBackground = false;
    bool keepRunning = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // The loop goes on after a quit, so events queued behind it are still handled
                // before false is returned.
                keepRunning = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touch screens also send synthetic mouse events; the finger events below handle them.
                if (!toCanvas || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                PointerInput::Feed(e.type == SDL_MOUSEBUTTONDOWN ? PointerInput::Action::Down : PointerInput::Action::Up,
                                   toCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
                break;
            case SDL_MOUSEMOTION:
                if (!toCanvas || e.motion.which == SDL_TOUCH_MOUSEID) break;
                PointerInput::Feed(PointerInput::Action::Move,
                                   toCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Multi-touch is off: only the first finger counts.
                if (!toCanvas || e.tfinger.fingerId != 0) break;
                int w = 0, h = 0;
                // SDL gives finger positions as fractions of the window: x 0.5 in a window 1280
                // wide becomes pixel 640. If the window is not found, w and h stay 0 and the point
                // becomes the window's top-left corner.
                if (SDL_Window* window = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(window, &w, &h);
                const Vec2 p = toCanvas({e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)});
                const auto action = e.type == SDL_FINGERDOWN ? PointerInput::Action::Down
                                    : e.type == SDL_FINGERUP ? PointerInput::Action::Up
                                                             : PointerInput::Action::Move;
                PointerInput::Feed(action, p);
                break;
            }
            case SDL_KEYDOWN:
                // Key repeat is dropped, otherwise holding F11 would keep flipping the window mode
                // and holding Escape would queue Back again and again.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) KeyInput::Press(KeyInput::Key::Back);
                else if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen(e.key.windowID);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetBackground(true, inBackground);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetBackground(false, inBackground);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetBackground(true, inBackground);
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED) SetBackground(false, inBackground);
                break;
            default:
                break;
        }
    }
    return keepRunning;
}

bool PlatformEvents::IsSafeUrl(const std::string& url) {
    static const char* const SCHEMES[] = {"https://", "http://", "market://"};
    bool schemeOk = false;
    for (const char* scheme : SCHEMES)
        if (url.rfind(scheme, 0) == 0 && url.size() > std::strlen(scheme)) schemeOk = true;
    if (!schemeOk || url.size() > 2048) return false;
    // Read as unsigned, so UTF-8 bytes from 0x80 up pass; as negative signed values they would
    // fall under the 0x20 test and be refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\\' || c == '`') return false;
    return true;
}

bool PlatformEvents::OpenUrl(const std::string& url) {
    if (!IsSafeUrl(url)) {
        spdlog::warn("refusing to open link '{}'", url);
        return false;
    }
    // SDL returns 0 once the request is handed over, so true does not mean that a page was shown.
    if (SDL_OpenURL(url.c_str()) != 0) {
        spdlog::warn("could not open link {}: {}", url, SDL_GetError());
        return false;
    }
    spdlog::info("opened link {}", url);
    return true;
}

}  // namespace engine

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/time/LocalClock.h"

namespace DollBase {

// Small helpers shared by the whole game.
class Utils {
public:
    // Whether a daily reward may be claimed now (LocalClock::Now()) or at the given time.
    static bool CheckValidDailyBonus();
    static bool CheckValidDailyBonus(const engine::LocalDateTime& now);

    // Two-digit text for skin names: 0..9 get a leading "0" ("07"), others their plain decimal text.
    static std::string IntToString(int i);

    // Empty for null or empty input; otherwise the input with a lower-case first letter a-z raised.
    static std::string FormatPath(const char* input);
    static std::string FormatPath(std::string_view input);

    static bool IntToBool(int input) { return input == 1; }
    static int BoolToInt(bool input) { return input ? 1 : 0; }

    // The UI hit test lives in the engine's input module; the app installs it here so game code
    // can ask without seeing the engine's input types. Without a hook nothing counts as UI.
    using OverUIHook = std::function<bool()>;
    static void SetOverUIHook(OverUIHook hook);
    // True when the UI hit test at the pointer position finds at least one element.
    static bool IsOverUI();

    // Render targets belong to the engine's render module; the app installs how one is released
    // and given a new size. The hook receives the texture the caller passed in.
    using ResizeRenderTextureHook = std::function<void(void* texture, int width, int height)>;
    static void SetResizeRenderTextureHook(ResizeRenderTextureHook hook);
    // When the texture exists, releases it and sets its size; returns the same texture.
    template <class TTexture>
    static TTexture* ResizeRenderTexture(TTexture* texture, int width, int height) {
        if (texture != nullptr) {
            ResizeErased(static_cast<void*>(texture), width, height);
        }
        return texture;
    }

private:
    static void ResizeErased(void* texture, int width, int height);
};

} // namespace DollBase

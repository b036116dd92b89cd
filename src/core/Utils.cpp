#include "core/Utils.h"

#include <spdlog/spdlog.h>

#include "core/UserData.h"

namespace DollBase {

namespace {

Utils::OverUIHook s_overUI;
Utils::ResizeRenderTextureHook s_resize;

} // namespace

bool Utils::CheckValidDailyBonus() {
    return CheckValidDailyBonus(engine::LocalClock::Now());
}

bool Utils::CheckValidDailyBonus(const engine::LocalDateTime& now) {
    const std::string text = UserData::TimeDailyReward();
    engine::LocalDateTime last = now;
    if (!text.empty()) {
        const std::optional<engine::LocalDateTime> parsed = engine::LocalClock::ParseInvariant(text);
        if (!parsed) {
            // No usable claim time: let the player claim, the claim stores a fresh time. Reading it
            // as "now" would lock the reward for good once a day was claimed.
            static std::string s_reported;
            if (s_reported != text) {
                s_reported = text;
                spdlog::warn("Utils: stored daily reward time '{}' is unreadable; the reward is offered", text);
            }
            return true;
        }
        last = *parsed;
    }
    if (last.Year < now.Year) {
        return true;
    }
    if (last.Year > now.Year) {
        // Claimed in a later year than the clock shows now (the clock was set back): wait for that date.
        return false;
    }
    const int lastDay = last.DayOfYear();
    const int nowDay = now.DayOfYear();
    if (lastDay == nowDay && UserData::DailyRewardCount() == 0) {
        return true;
    }
    return lastDay < nowDay;
}

std::string Utils::IntToString(int i) {
    if (i >= 0 && i <= 9) {
        return {'0', static_cast<char>('0' + i)};
    }
    return std::to_string(i);
}

std::string Utils::FormatPath(const char* input) {
    if (input == nullptr) {
        return {};
    }
    return FormatPath(std::string_view(input));
}

std::string Utils::FormatPath(std::string_view input) {
    std::string out(input);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') {
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    }
    return out;
}

void Utils::SetOverUIHook(OverUIHook hook) {
    s_overUI = std::move(hook);
}

bool Utils::IsOverUI() {
    return s_overUI ? s_overUI() : false;
}

void Utils::SetResizeRenderTextureHook(ResizeRenderTextureHook hook) {
    s_resize = std::move(hook);
}

void Utils::ResizeErased(void* texture, int width, int height) {
    if (!s_resize) {
        spdlog::error("Utils: ResizeRenderTexture called before the render module installed its hook");
        return;
    }
    s_resize(texture, width, height);
}

} // namespace DollBase

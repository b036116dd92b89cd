/*
 * Keeps one height per owner in a shared map and answers with the tallest, converted to the
 * caller's units. Claims are not added up, so releasing the tallest falls back to the next.
 */
#include "ui/BannerSpace.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

std::map<const void*, float>& BannerSpace::Claims() {
    static std::map<const void*, float> claims;
    return claims;
}

float BannerSpace::BottomPixels() {
    float tallest = 0;
    for (const auto& [owner, pixels] : Claims()) tallest = std::max(tallest, pixels);
    return tallest;
}

float BannerSpace::InCanvasUnits(const engine::Canvas& canvas) {
    const float scale = canvas.ScaleFactor();
    // A 150 pixel strip at scale 1.5 is 100 canvas units.
    return scale > 0 ? BottomPixels() / scale : 0;
}

float BannerSpace::InWorldUnits(const engine::Camera& camera) {
    // A camera drawing into a render target does not look at the screen the banner covers.
    if (camera.TargetTexture()) return 0;
    const float height = camera.PixelSize().y;
    // OrthographicSize is half the view's height, hence the 2: 192 of 1920 pixels at size 5 gives
    // 1 world unit.
    return height > 0 ? BottomPixels() / height * 2 * camera.OrthographicSize : 0;
}

void BannerSpace::Claim(const void* owner, float pixels) {
    if (!owner) return;
    // Written as !(pixels > 0) so that NaN is caught too.
    if (!(pixels > 0) || !std::isfinite(pixels)) {
        Release(owner);
        return;
    }
    Claims()[owner] = pixels;
}

void BannerSpace::Release(const void* owner) { Claims().erase(owner); }

// A window whose renderer rasterises on the processor shows the canvas painted by the
// headless painter: the very pixels of a headless frame, copied into the window's own
// pixels, letterboxed when the window's shape differs from the canvas.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WindowCanvas.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr int W = 120, H = 160;
constexpr const char* TITLE = "window canvas test";

// Turned, scaled, mirrored and tinted pictures over a coloured clear.
void Furnish(World& world) {
    auto* camNode = world.CreateNode("Camera");
    camNode->SetPosition({0, 0, -10});
    auto* cam = camNode->AddComponent<Camera>();
    cam->OrthographicSize = H / 2.0f / 40;
    cam->BackgroundColor = {0.2f, 0.3f, 0.4f, 1};
    const SpritePtr ball = TextureCache::LoadSprite("Sprites/Room00/Ball", 100);
    const SpritePtr apple = TextureCache::LoadSprite("Sprites/Room00/Apple", 100);
    ASSERT_TRUE(ball && apple);
    for (int i = 0; i < 12; ++i) {
        auto* n = world.CreateNode("Sprite");
        n->SetPosition({-1.0f + (i % 4) * 0.66f, -1.4f + (i / 4) * 1.2f, 0});
        n->SetRotation(static_cast<float>(i * 29));
        n->SetLocalScale({i % 3 == 1 ? 1.4f : 1.0f, 1, 1});
        auto* sr = n->AddComponent<SpriteRenderer>(i % 2 ? ball : apple);
        sr->SetFlipX(i % 5 == 0);
        if (i % 4 == 3) sr->SetColor({1, 0.6f, 0.4f, 0.8f});
    }
}

std::vector<uint8_t> Draw(const RendererOptions& options, WindowCanvas::Mode mode) {
    WindowCanvas::Set(mode);
    World world;
    Renderer renderer(options);
    WindowCanvas::Set(WindowCanvas::Mode::Auto);
    if (!renderer.IsValid()) return {};
    Furnish(world);
    renderer.RenderFrame();  // rasters settle at their sizes
    renderer.RenderFrame();
    return renderer.ReadCanvas();
}

SDL_Window* TestWindow() {
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id); w && std::strcmp(SDL_GetWindowTitle(w), TITLE) == 0) return w;
    return nullptr;
}

// The window's pixel (x, y) as r, g, b.
std::vector<int> WindowPixel(SDL_Surface* s, int x, int y) {
    Uint32 value = 0;
    std::memcpy(&value, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

class WindowCanvasTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 0); }
    void TearDown() override {
        WindowCanvas::Set(WindowCanvas::Mode::Auto);
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
    }
};

}  // namespace

TEST_F(WindowCanvasTest, APaintedWindowDrawsTheHeadlessPictureAndShowsItInTheWindow) {
    const auto headless = Draw(RendererOptions{W, H, true}, WindowCanvas::Mode::Auto);
    ASSERT_EQ(headless.size(), static_cast<size_t>(W) * H * 4);

    WindowCanvas::Set(WindowCanvas::Mode::Always);
    World world;
    Renderer renderer(RendererOptions{W, H, false, TITLE});
    WindowCanvas::Set(WindowCanvas::Mode::Auto);
    if (!renderer.IsValid()) GTEST_SKIP() << "no video driver here";
    Furnish(world);
    renderer.RenderFrame();
    renderer.RenderFrame();
    EXPECT_EQ(renderer.ReadCanvas(), headless) << "the window's canvas is painted as headless, pixel for pixel";

    SDL_Window* window = TestWindow();
    ASSERT_NE(window, nullptr);
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->w, W) << "a small canvas gets a window of its own size";
    ASSERT_EQ(screen->h, H);
    int differing = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const uint8_t* c = &headless[(static_cast<size_t>(y) * W + x) * 4];
            differing += WindowPixel(screen, x, y) != std::vector<int>{c[0], c[1], c[2]};
        }
    EXPECT_EQ(differing, 0) << "the window shows the canvas as it is";

    // A wider window: the canvas keeps its shape in the middle, black bars either side,
    // and a window point maps back to the canvas pixel shown there.
    SDL_SetWindowSize(window, 2 * W, H);
    renderer.RenderFrame();
    screen = SDL_GetWindowSurface(window);
    ASSERT_EQ(screen->w, 2 * W);
    EXPECT_EQ(WindowPixel(screen, 3, H / 2), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(WindowPixel(screen, 2 * W - 4, H / 2), (std::vector<int>{0, 0, 0}));
    const uint8_t* middle = &headless[(static_cast<size_t>(H / 2) * W + W / 2) * 4];
    EXPECT_EQ(WindowPixel(screen, W, H / 2), (std::vector<int>{middle[0], middle[1], middle[2]}));
    const Vec2 at = renderer.WindowToCanvas({static_cast<float>(W / 2 + 10), 20.0f});
    EXPECT_NEAR(at.x, 10.0f, 0.01f);
    EXPECT_NEAR(at.y, H - 20.0f, 0.01f);
}

TEST_F(WindowCanvasTest, AWindowDrawnByItsRendererIsNotPaintedAndAutoPaintsOnTheSoftwareRenderer) {
    // Never: SDL's renderer draws the window's canvas, so its batches run (the picture may
    // differ from the headless one by a rounding at the edges).
    const auto drawn = Draw(RendererOptions{W, H, false, TITLE}, WindowCanvas::Mode::Never);
    if (drawn.empty()) GTEST_SKIP() << "no video driver here";
    const auto headless = Draw(RendererOptions{W, H, true}, WindowCanvas::Mode::Auto);
    // SDL's software renderer (all the dummy driver has) rasterises on the processor: Auto paints.
    const auto automatic = Draw(RendererOptions{W, H, false, TITLE}, WindowCanvas::Mode::Auto);
    EXPECT_EQ(automatic, headless);
    EXPECT_NE(drawn, headless) << "SDL's own drawing of turned pictures is not the painter's";
}

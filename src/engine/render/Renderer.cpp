/*
 * Draws a world's cameras and overlays into one canvas per frame and, with a window, shows it
 * there. Attach hooks RenderFrame into the world's Render phase; it draws cameras with a target
 * texture first, then canvas cameras, then overlays, and presents last. Each pass refills the
 * shared Queue, sorts it and gives it to the QueueDrawer with a map from its space to pixels.
 * Headless or painted, Canvas stays null and the pixels are in Surface; otherwise SDL draws into
 * the Canvas texture. The live renderer in GpuTexture is shared between Renderer objects, so
 * RenderFrame and RenderCamera set it again before they draw.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/input/EventSystem.h"
#include "engine/input/Screen.h"
#include "engine/render/BandWorkers.h"
#include "engine/render/Camera.h"
#include "engine/render/IOverlayRenderable.h"
#include "engine/render/IRenderable.h"
#include "engine/render/InsertionSort.h"
#include "engine/render/PngCodec.h"
#include "engine/render/QueueDrawer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/TextureImpl.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WindowCanvas.h"
#include "engine/scene/AutomationHooks.h"
#include "engine/scene/Layers.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

namespace {
// Each created renderer takes the next number; counting starts at 1 because 0 is used for no
// renderer.
uint64_t gNextEpoch = 1;
// Adding 0.5 before the cut rounds to the nearest step: 0.5 becomes 128, not 127.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// True when `renderer` rasterises on the processor: SDL's software renderer, or OpenGL
// through a software driver (Mesa's llvmpipe, softpipe or swrast).
bool RasterisesOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Whenever the answer cannot be found out the result is false, so the Auto mode keeps SDL's
    // own renderer.
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    const std::string name = info.name ? info.name : "";
    // rfind from position 0 tests the start of the name, so "opengles2" passes as well as
    // "opengl". glGetString needs a current context.
    if (name.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so this code needs no OpenGL header or library of its own.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
    const unsigned char* text = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (!text) return false;
    const std::string driver(reinterpret_cast<const char*>(text));
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (driver.find(software) != std::string::npos) return true;
    return false;
}
}  // namespace

struct Renderer::Impl {
    RendererOptions Options;
    SDL_Window* Window = nullptr;
    SDL_Renderer* Sdl = nullptr;
    SDL_Surface* Surface = nullptr;  // the painted canvas: headless, or shown in a Painted window
    SDL_Texture* Canvas = nullptr;   // windowed canvas drawn by SDL (presented letterboxed)
    // A window showing the painted canvas: the finished canvas is copied into the window's
    // own pixels once a frame, and no SDL renderer draws into the window. False headless
    // and when Sdl is the window's renderer.
    bool Painted = false;
    bool VideoStarted = false;
    uint64_t Epoch = 0;
    World* AttachedWorld = nullptr;
    int Hook = 0;
    // Two queues, because the masks are collected while the drawer is still going through Queue.
    RenderQueue Queue, MaskQueue;
    QueueDrawer Drawer;
    std::vector<uint8_t> Coverage;
    // One cutoff per command of MaskQueue, at the same index.
    std::vector<float> Cutoffs;
    std::vector<Camera*> Cameras;  // this frame's, in drawing order (capacity kept across frames)
    // Current is added to while passes are drawn; Last is replaced at the end of RenderFrame, so
    // readers get the numbers of a finished frame.
    Stats Last, Current;

    bool Create();
    bool CreatePaintedCanvas(int w, int h);
    void Destroy();
    void Present();
    // Where the canvas shows in the window's pixels: as large as fits, centred.
    SDL_FRect Letterbox(SDL_Renderer* renderer) const;

    void DrawCamera(Camera& camera);
    void DrawOverlays();
    void MakeCoverage(Camera& camera, const QueueDrawer::Pass& pass);
};

// May return false with some of the handles already made; the constructor then calls Destroy to
// release them.
bool Renderer::Impl::Create() {
    const int w = Options.Width, h = Options.Height;
    if (Options.Headless) {
        Surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!Surface) {
            spdlog::error("Renderer: cannot create a {}x{} canvas: {}", w, h, SDL_GetError());
            return false;
        }
        Sdl = SDL_CreateSoftwareRenderer(Surface);
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            spdlog::error("Renderer: no video: {}", SDL_GetError());
            return false;
        }
        VideoStarted = true;
        // The canvas at its own size when the screen has room, else scaled down to fit.
        SDL_Rect usable{0, 0, w, h};
        SDL_GetDisplayUsableBounds(0, &usable);
        // The cap of 1 means the window is never made larger than the canvas. A 720x1280 canvas on
        // a usable area of 1920x1040 gives 0.92 * 1040 / 1280 = 0.7475, so a window of 538x956.
        const float fit = std::min({1.0f, 0.92f * static_cast<float>(usable.w) / static_cast<float>(w),
                                    0.92f * static_cast<float>(usable.h) / static_cast<float>(h)});
        Window = SDL_CreateWindow(Options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, static_cast<int>(static_cast<float>(w) * fit)),
                                  std::max(1, static_cast<int>(static_cast<float>(h) * fit)),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!Window) {
            spdlog::error("Renderer: no window: {}", SDL_GetError());
            return false;
        }
        const Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (Options.VSync ? SDL_RENDERER_PRESENTVSYNC : 0);
        Sdl = SDL_CreateRenderer(Window, -1, SDL_RENDERER_ACCELERATED | flags);
        if (!Sdl) {
            spdlog::warn("Renderer: no accelerated renderer ({}), using software", SDL_GetError());
            Sdl = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE | flags);
        }
        const WindowCanvas::Mode mode = WindowCanvas::Get();
        // The order of the tests matters: CreatePaintedCanvas runs only when the mode asks for it,
        // and it destroys the window's renderer first. When it fails Sdl is null, so a new
        // renderer has to be made for the window.
        if (Sdl && (mode == WindowCanvas::Mode::Always || (mode == WindowCanvas::Mode::Auto && RasterisesOnTheProcessor(Sdl))) &&
            !CreatePaintedCanvas(w, h)) {
            // Drawn by SDL's renderer after all, as a window without the painted canvas was.
            Sdl = SDL_CreateRenderer(Window, -1, flags);
        }
        // A painted window keeps Canvas null, which the passes take as the sign to draw into
        // Surface.
        if (Sdl && !Painted) {
            Canvas = SDL_CreateTexture(Sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (!Canvas) spdlog::error("Renderer: no canvas texture: {}", SDL_GetError());
        }
    }
    if (!Sdl) {
        spdlog::error("Renderer: cannot create an SDL renderer: {}", SDL_GetError());
        return false;
    }
    // The drawer and GpuTexture get the same pair of renderer and epoch; Destroy later compares
    // the epoch to see whether this renderer is still the live one.
    Epoch = gNextEpoch++;
    Drawer.SetRenderer(Sdl, Epoch);
    // Zero or a negative number of threads means the default of BandWorkers.
    Drawer.SetDrawThreads(Options.DrawThreads > 0 ? Options.DrawThreads : BandWorkers::DefaultThreads());
    GpuTexture::SetLive(Sdl, Epoch);
    // With a null Canvas this selects the renderer's default target, which for the software
    // renderer is Surface.
    SDL_SetRenderTarget(Sdl, Canvas);
    SDL_SetRenderDrawColor(Sdl, 0, 0, 0, 255);
    SDL_RenderClear(Sdl);
    return true;
}

// The window shows the canvas painted in memory, as headless; the renderer SDL gave the
// window is given up, as the window's pixels are written directly.
bool Renderer::Impl::CreatePaintedCanvas(int w, int h) {
    // This has to come before SDL_GetWindowSurface, as SDL does not allow a window's surface and a
    // renderer on the same window. Sdl must not be used again until it is assigned below.
    SDL_DestroyRenderer(Sdl);
    Painted = true;
    // The window's pixels straight from the video driver (shared memory on X11), not a
    // texture of yet another renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    Sdl = Surface ? SDL_CreateSoftwareRenderer(Surface) : nullptr;
    if (Surface) SDL_SetSurfaceBlendMode(Surface, SDL_BLENDMODE_NONE);  // copied into the window as it is
    // The window's surface is asked for here only to learn whether there is one; Present gets it
    // anew each frame.
    if (Sdl && SDL_GetWindowSurface(Window)) return true;
    spdlog::warn("Renderer: no painted canvas for the window ({}), SDL draws it", SDL_GetError());
    // The renderer goes before the surface it draws on. Everything is put back to null and false,
    // so the caller can start over with a renderer for the window.
    if (Sdl) SDL_DestroyRenderer(Sdl);
    if (Surface) SDL_FreeSurface(Surface);
    Sdl = nullptr;
    Surface = nullptr;
    Painted = false;
    return false;
}

void Renderer::Impl::Present() {
    if (!Painted) {
        // A null target is the window itself. It is cleared to black first, which leaves the
        // letterbox bars black around the copied canvas.
        SDL_SetRenderTarget(Sdl, nullptr);
        SDL_SetRenderDrawColor(Sdl, 0, 0, 0, 255);
        SDL_RenderClear(Sdl);
        const SDL_FRect dst = Letterbox(Sdl);
        SDL_RenderCopyF(Sdl, Canvas, nullptr, &dst);
        SDL_RenderPresent(Sdl);
        // The canvas becomes the target again, so that drawing after this does not land in the
        // window.
        SDL_SetRenderTarget(Sdl, Canvas);
        return;
    }
    SDL_Surface* screen = SDL_GetWindowSurface(Window);  // remade by SDL when the window is resized
    // Without a window surface this frame is not shown; the canvas keeps its pixels.
    if (!screen) return;
    const SDL_FRect box = Letterbox(nullptr);
    SDL_Rect dst{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)), static_cast<int>(std::lround(box.w)),
                 static_cast<int>(std::lround(box.h))};
    // The letterbox bars are black; a canvas that fills the window covers everything.
    if (dst.x > 0 || dst.y > 0 || dst.w < screen->w || dst.h < screen->h) SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    // At the canvas's own size the pixels are copied one to one; only other sizes need scaling.
    if (dst.w == Options.Width && dst.h == Options.Height) SDL_BlitSurface(Surface, nullptr, screen, &dst);
    else SDL_BlitScaled(Surface, nullptr, screen, &dst);
    SDL_UpdateWindowSurface(Window);
}

// The smaller of the two ratios decides, so the whole canvas fits. A 720x1280 canvas in 1920x1080
// pixels has scale 0.84375 and is 607.5 wide, starting at x = 656.25 and y = 0. A null renderer
// means a painted window, whose size comes from the window. WindowToCanvas does the reverse with
// the same formula and must change with it.
SDL_FRect Renderer::Impl::Letterbox(SDL_Renderer* renderer) const {
    int ow = 0, oh = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &ow, &oh);
    else SDL_GetWindowSizeInPixels(Window, &ow, &oh);
    const float scale = std::min(static_cast<float>(ow) / Options.Width, static_cast<float>(oh) / Options.Height);
    return {(ow - Options.Width * scale) * 0.5f, (oh - Options.Height * scale) * 0.5f, Options.Width * scale, Options.Height * scale};
}

// After a failed Create this runs twice, from the constructor and from the destructor, so each
// handle is tested before use and cleared after. The renderer goes first, then the surface and the
// window it draws on.
void Renderer::Impl::Destroy() {
    if (Sdl && GpuTexture::LiveEpoch() == Epoch) {
        // Our own scratch textures go with the renderer; release them while it is live.
        Drawer.SetRenderer(nullptr, 0);
    }
    if (Sdl) {
        SDL_SetRenderTarget(Sdl, nullptr);  // destroying with a target set leaks in SDL
        SDL_DestroyRenderer(Sdl);           // frees every texture made with it
    }
    // Another Renderer may have made itself live since; its entry must stay.
    if (GpuTexture::LiveEpoch() == Epoch) GpuTexture::SetLive(nullptr, 0);
    Sdl = nullptr;
    Canvas = nullptr;
    Painted = false;
    if (Surface) SDL_FreeSurface(Surface);
    Surface = nullptr;
    if (Window) SDL_DestroyWindow(Window);
    Window = nullptr;
    // SDL counts the users of a subsystem, so one quit answers the one successful init in Create.
    if (VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    VideoStarted = false;
}

void Renderer::Impl::MakeCoverage(Camera& camera, const QueueDrawer::Pass& pass) {
    // The masks are seen through the same view as the pass that asked for them.
    MaskQueue.Begin(Queue.View());
    Cutoffs.clear();
    for (SpriteMask* mask : SpriteMask::All()) {
        if (!mask->IsActiveAndEnabled() || !mask->GetSprite() || !mask->GetSprite()->Tex) continue;
        // A mask on a layer this camera does not show covers nothing for it.
        if (!(camera.CullingMask & Layers::Mask(mask->GetNode().Layer()))) continue;
        DrawCommand cmd;
        mask->WorldCorners(cmd.Corners);
        cmd.Tex = mask->GetSprite()->Tex.get();
        cmd.Uv = mask->GetSprite()->Uv();
        // The command and its cutoff are added together, and MaskQueue is not sorted afterwards,
        // so their indices keep matching.
        MaskQueue.Submit(cmd);
        Cutoffs.push_back(mask->AlphaCutoff());
    }
    Drawer.BuildCoverage(MaskQueue, Cutoffs, pass, Coverage);
}

void Renderer::Impl::DrawCamera(Camera& camera) {
    RenderTarget* target = camera.TargetTexture();
    SDL_Texture* sdlTarget = Canvas;
    int w = Options.Width, h = Options.Height;
    std::optional<SDL_Rect> limit;
    if (target) {
        // Without an SDL texture for the target the camera is skipped and its image and version
        // stay unchanged.
        sdlTarget = target->Tex()->GetImpl().ResolveTarget(Sdl, Epoch);
        if (!sdlTarget) return;
        w = target->Width();
        h = target->Height();
        // Taking the area also forgets it, so it limits this one drawing even if that returns
        // early. Edges are rounded outwards to cover partly touched pixels: 10.2 to 20.6 becomes
        // 10 to 21.
        if (const std::optional<Rect> area = target->TakeNextDrawArea()) {
            const int x0 = std::max(0, static_cast<int>(std::floor(area->xMin)));
            const int y0 = std::max(0, static_cast<int>(std::floor(area->yMin)));
            const int x1 = std::min(w, static_cast<int>(std::ceil(area->xMax)));
            const int y1 = std::min(h, static_cast<int>(std::ceil(area->yMax)));
            if (x1 <= x0 || y1 <= y0) return;  // nothing changed: the image stays as it is
            limit = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
        }
    }
    SDL_SetRenderTarget(Sdl, sdlTarget);
    SDL_RenderSetClipRect(Sdl, nullptr);
    std::optional<SDL_Color> clearTo;
    if (camera.ClearFlags == Camera::CameraClearFlags::Color) {
        const Color c = camera.BackgroundColor;
        clearTo = SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    }
    const Rect view = camera.WorldRect();
    // An empty view would lead to a division by zero in the scales below, so the pass only clears,
    // if it clears at all.
    if (view.Width() <= 0 || view.Height() <= 0) {
        if (clearTo) {
            SDL_SetRenderDrawColor(Sdl, clearTo->r, clearTo->g, clearTo->b, clearTo->a);
            SDL_RenderClear(Sdl);
        }
        return;
    }
    RenderView rv;
    rv.Cam = &camera;
    rv.Visible = view;
    // A view 10 units high on 1280 pixels gives 128 pixels per unit.
    rv.PixelsPerUnit = static_cast<float>(h) / view.Height();
    rv.LayerMask = camera.CullingMask;
    Queue.Begin(rv);
    for (IRenderable* r : IRenderable::All()) {
        const Component& owner = r->RenderOwner();
        // Disabled components and those on hidden layers are dropped before CollectDraws, so they
        // add nothing to the queue.
        if (!owner.IsActiveAndEnabled()) continue;
        if (!(camera.CullingMask & Layers::Mask(owner.GetNode().Layer()))) continue;
        r->CollectDraws(Queue);
    }
    Queue.Sort();
    QueueDrawer::Pass pass;
    pass.Target = sdlTarget;
    pass.TargetTexture = target ? target->Tex().get() : nullptr;
    pass.Width = w;
    pass.Height = h;
    const float sx = static_cast<float>(w) / view.Width(), sy = static_cast<float>(h) / view.Height();
    // World y points up and pixel y down, hence the negative scale: pixel x = (x - xMin) * sx and
    // pixel y = (yMax - y) * sy. With yMax = 5 and sy = 128, y = 5 lands on row 0 and y = 0 on row
    // 640.
    pass.ToPixels = {sx, 0, 0, -sy, -view.xMin * sx, view.yMax * sy};
    pass.View = view;
    pass.ClearTo = clearTo;  // the drawer clears: the headless canvas band by band
    pass.Limit = limit;
    // Only a pass onto the painted canvas gets direct pixels; render targets and an SDL canvas are
    // reached through Target.
    if (!target && !Canvas) pass.Direct = Surface;
    // Made on the first masked draw only. The callback holds one pointer, so building it
    // takes nothing from the heap.
    struct Lazy {
        Impl* impl;
        Camera* camera;
        QueueDrawer::Pass* pass;
        SDL_Texture* target;
        bool made = false;
    } lazy{this, &camera, &pass, sdlTarget};
    // The callback points at locals of this method, so it is valid only while Draw below runs and
    // must not be kept.
    pass.Coverage = [state = &lazy]() -> const std::vector<uint8_t>& {
        if (!state->made) {
            state->impl->MakeCoverage(*state->camera, *state->pass);
            // Building the coverage draws into a scratch texture, so the pass's own target has to
            // be set again before the drawer goes on.
            SDL_SetRenderTarget(state->impl->Sdl, state->target);
            state->made = true;
        }
        return state->impl->Coverage;
    };
    Current.Commands += Drawer.Draw(Queue, pass, Current.MaskedRuns);
    // Bands is the largest number of any pass in the frame, while commands and hidden pixels are
    // summed.
    Current.Bands = std::max(Current.Bands, Drawer.LastBands());
    Current.HiddenPixels += Drawer.HiddenPixels();
    ++Current.Passes;
    // Reached only when the image was drawn, so an empty limit area leaves the version alone.
    if (target) ++target->Tex()->GetImpl().Version;
}

void Renderer::Impl::DrawOverlays() {
    std::vector<IOverlayRenderable*> overlays;
    for (IOverlayRenderable* o : IOverlayRenderable::All())
        if (o->OverlayVisible()) overlays.push_back(o);
    if (overlays.empty()) return;
    // Queue.Sort below uses the same two keys, so the order made here matters only for overlays
    // equal in both: their commands then keep the order of collection.
    std::stable_sort(overlays.begin(), overlays.end(), [](auto* a, auto* b) {
        if (a->OverlaySortingOrder() != b->OverlaySortingOrder()) return a->OverlaySortingOrder() < b->OverlaySortingOrder();
        return a->OverlaySequence() < b->OverlaySequence();
    });
    RenderView rv;
    rv.ScreenSpace = true;
    rv.Visible = {0, 0, static_cast<float>(Options.Width), static_cast<float>(Options.Height)};
    rv.PixelsPerUnit = 1;
    Queue.Begin(rv);
    for (IOverlayRenderable* o : overlays) {
        const size_t first = Queue.Size();
        o->CollectOverlayDraws(Queue);
        // The overlay's own order decides between overlays; SubOrder orders inside it.
        auto& cmds = const_cast<std::vector<DrawCommand>&>(Queue.Commands());
        // Only the commands this overlay has just added, from `first` on, are stamped. Whatever
        // order and sequence it gave them is replaced, which keeps commands of two overlays from
        // mixing unless both keys are equal.
        for (size_t i = first; i < cmds.size(); ++i) {
            cmds[i].SortingOrder = o->OverlaySortingOrder();
            cmds[i].Sequence = o->OverlaySequence();
        }
    }
    Queue.Sort();
    QueueDrawer::Pass pass;
    pass.Target = Canvas;
    pass.Width = Options.Width;
    pass.Height = Options.Height;
    // Overlay space has its origin at the bottom left: on a canvas 1280 high, y = 0 maps to 1280
    // and y = 1280 to 0, the top row.
    pass.ToPixels = {1, 0, 0, -1, 0, static_cast<float>(Options.Height)};
    pass.View = rv.Visible;
    if (!Canvas) pass.Direct = Surface;
    static const std::vector<uint8_t> NONE;
    std::vector<uint8_t> empty;
    // Sprite masks do not reach overlays. The coverage is zero everywhere, so a draw visible
    // inside masks shows nothing and one visible outside them shows fully. It is filled on the
    // first request and reused for the rest of the pass.
    pass.Coverage = [&]() -> const std::vector<uint8_t>& {
        if (empty.empty()) empty.assign(static_cast<size_t>(pass.Width) * pass.Height, 0);
        return empty;
    };
    Current.Commands += Drawer.Draw(Queue, pass, Current.MaskedRuns);
    Current.Bands = std::max(Current.Bands, Drawer.LastBands());
    Current.HiddenPixels += Drawer.HiddenPixels();
    ++Current.Passes;
}

// The renderer that was current is remembered, so the destructor can put it back.
Renderer::Renderer(const RendererOptions& options) : _previous(_current), _impl(std::make_unique<Impl>()) {
    _impl->Options = options;
    if (_impl->Options.Width <= 0 || _impl->Options.Height <= 0) {
        spdlog::error("Renderer: canvas {}x{} refused, using 720x1280", options.Width, options.Height);
        _impl->Options.Width = 720;
        _impl->Options.Height = 1280;
    }
    // A failed Create leaves an object without a renderer: IsValid is false and drawing does
    // nothing, but the canvas size is still set for Screen and for Width and Height.
    if (!_impl->Create()) _impl->Destroy();
    Screen::SetSize(_impl->Options.Width, _impl->Options.Height);
    _current = this;
}

Renderer::~Renderer() {
    // The hook holds `this`, so it has to be taken off before the object goes.
    Detach();
    _impl->Destroy();
    if (_current == this) _current = _previous;
    // Destroy may have left no live renderer; the one that is current now takes over again.
    if (_current && _current->_impl->Sdl) GpuTexture::SetLive(_current->_impl->Sdl, _current->_impl->Epoch);
}

bool Renderer::IsValid() const { return _impl->Sdl != nullptr; }
bool Renderer::IsHeadless() const { return _impl->Options.Headless; }
int Renderer::Width() const { return _impl->Options.Width; }
int Renderer::Height() const { return _impl->Options.Height; }
const Renderer::Stats& Renderer::LastFrameStats() const { return _impl->Last; }

void Renderer::SetDrawThreads(int threads) {
    _impl->Options.DrawThreads = threads;
    _impl->Drawer.SetDrawThreads(threads > 0 ? threads : BandWorkers::DefaultThreads());
}
int Renderer::DrawThreads() const { return _impl->Drawer.DrawThreads(); }

int Renderer::SortingOrderOf(const Node& node) {
    // The node's own first renderable decides. Without one the highest order below it counts, and
    // 0 when there is none. `found` keeps negative orders right: -5 and -3 give -3, not the
    // initial 0.
    for (auto& c : node.Components())
        if (auto* r = dynamic_cast<const IRenderable*>(c.get())) return r->RenderSortingOrder();
    bool found = false;
    int best = 0;
    for (auto& child : node.Children()) {
        child->VisitSubtree([&](const Node& n) {
            for (auto& c : n.Components())
                if (auto* r = dynamic_cast<const IRenderable*>(c.get())) {
                    best = found ? std::max(best, r->RenderSortingOrder()) : r->RenderSortingOrder();
                    found = true;
                }
        });
    }
    return best;
}

void Renderer::Attach(World& world) {
    // A renderer draws one world at a time, so an earlier hook is removed first.
    Detach();
    _impl->AttachedWorld = &world;
    _impl->Hook = world.AddPhaseHook(FramePhase::Render, [this] { RenderFrame(); });
    // These callbacks capture nothing and call static methods, so they stay usable after this
    // renderer is gone; Detach leaves them in place.
    StateDump::SetSortingOrderProvider([](const Node& n) { return SortingOrderOf(n); });
    AutomationHooks::NodeCentre() = [](const Node& n) { return NodeCentre(n); };
    if (EventSystem* events = EventSystem::Current()) ConnectInput(*events);
}

void Renderer::Detach() {
    // The pointer is compared with the current world before it is followed, so a world that is no
    // longer current is not touched.
    if (_impl->AttachedWorld && World::Current() == _impl->AttachedWorld) _impl->AttachedWorld->RemovePhaseHook(_impl->Hook);
    _impl->AttachedWorld = nullptr;
    _impl->Hook = 0;
}

void Renderer::ConnectInput(EventSystem& events) {
    events.SetSortingOrderProvider([](const Node& n) { return SortingOrderOf(n); });
    // A raycaster that is already set is kept, which makes repeated calls harmless.
    if (!events.UiRaycaster()) events.SetUiRaycaster(&UiRaycaster::Instance());
}

std::optional<Vec2> Renderer::NodeCentre(const Node& node) {
    if (auto* rt = node.GetComponent<RectTransform>()) {
        const Rect r = rt->ScreenRect();
        // A RectTransform whose rectangle has no size at all falls through to the camera path
        // below.
        if (r.Width() > 0 || r.Height() > 0) return r.Center();
    }
    const Camera* cam = Camera::Main();
    if (!cam) return std::nullopt;
    Vec2 world{node.Position().x, node.Position().y};
    // A sprite's centre can differ from its node's position, as the pivot need not be in the
    // middle, so the bounds are preferred.
    if (auto* sr = node.GetComponent<SpriteRenderer>(); sr && sr->GetSprite()) world = sr->Bounds().Center();
    const Vec3 s = cam->WorldToScreenPoint({world.x, world.y, node.Position().z});
    return Vec2{s.x, s.y};
}

void Renderer::RenderFrame() {
    if (!_impl->Sdl) return;
    GpuTexture::SetLive(_impl->Sdl, _impl->Epoch);
    // Done each frame, so an EventSystem that appears after Attach is connected too.
    if (EventSystem* events = EventSystem::Current()) ConnectInput(*events);
    _impl->Current = {};
    // The drawer counts since SetRenderer, so the frame's share is the difference taken at the
    // end.
    const int geometryCalls = _impl->Drawer.GeometryCalls();
    std::vector<Camera*>& cameras = _impl->Cameras;
    Camera::AllCameras(cameras);
    // Offscreen cameras first, then the canvas cameras; Depth orders each group.
    InsertionSort(cameras, [](Camera* a, Camera* b) {
        // Cameras with a target come first, so a canvas camera that shows their image gets this
        // frame's content.
        const bool ta = a->TargetTexture() != nullptr, tb = b->TargetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->Depth < b->Depth;
    });
    bool canvasDrawn = false;
    for (Camera* cam : cameras) {
        if (!cam->IsActiveAndEnabled()) continue;
        _impl->DrawCamera(*cam);
        canvasDrawn = canvasDrawn || !cam->TargetTexture();
    }
    // The last camera may have left another target set, so the canvas is selected before the clear
    // and the overlays.
    SDL_SetRenderTarget(_impl->Sdl, _impl->Canvas);
    // With no active canvas camera the last frame would otherwise still show under the overlays.
    if (!canvasDrawn) {
        SDL_SetRenderDrawColor(_impl->Sdl, 0, 0, 0, 255);
        SDL_RenderClear(_impl->Sdl);
    }
    _impl->DrawOverlays();
    // SDL may hold back draw commands. They have to be carried out before Present, which in a
    // painted window copies Surface directly.
    SDL_RenderFlush(_impl->Sdl);
    if (_impl->Window) _impl->Present();
    _impl->Current.GeometryCalls = _impl->Drawer.GeometryCalls() - geometryCalls;
    _impl->Last = _impl->Current;
}

void Renderer::RenderCamera(Camera& camera) {
    if (!_impl->Sdl) return;
    GpuTexture::SetLive(_impl->Sdl, _impl->Epoch);
    // Draws outside the frame: nothing is presented and Last stays as it is. The counts go into
    // Current, which the next RenderFrame resets.
    _impl->DrawCamera(camera);
    SDL_SetRenderTarget(_impl->Sdl, _impl->Canvas);
    SDL_RenderFlush(_impl->Sdl);
}

std::vector<uint8_t> Renderer::ReadCanvas() const {
    if (!_impl->Sdl) return {};
    const int w = _impl->Options.Width, h = _impl->Options.Height;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    // The target in use is saved and restored, so a read does not redirect drawing that follows.
    SDL_Texture* previous = SDL_GetRenderTarget(_impl->Sdl);
    SDL_SetRenderTarget(_impl->Sdl, _impl->Canvas);
    const int rc = SDL_RenderReadPixels(_impl->Sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
    SDL_SetRenderTarget(_impl->Sdl, previous);
    if (rc != 0) {
        spdlog::error("Renderer: canvas read failed: {}", SDL_GetError());
        return {};
    }
    return out;
}

Color Renderer::CanvasPixel(int x, int y) const {
    if (!_impl->Sdl || x < 0 || y < 0 || x >= Width() || y >= Height()) return Color::Clear();
    // Starts as transparent black, which is what comes back if the read fails. Here y counts from
    // the top row, unlike the result of WindowToCanvas.
    uint8_t p[4] = {0, 0, 0, 0};
    SDL_Texture* previous = SDL_GetRenderTarget(_impl->Sdl);
    SDL_SetRenderTarget(_impl->Sdl, _impl->Canvas);
    const SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(_impl->Sdl, &r, SDL_PIXELFORMAT_RGBA32, p, 4);
    SDL_SetRenderTarget(_impl->Sdl, previous);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Renderer::SaveScreenshot(const std::string& path) const {
    const auto pixels = ReadCanvas();
    if (pixels.empty()) return false;
    return PngCodec::SaveFile(path, Width(), Height(), pixels);
}

Vec2 Renderer::WindowToCanvas(Vec2 windowPixel) const {
    const float cw = static_cast<float>(Width()), ch = static_cast<float>(Height());
    // Without a window there is no scaling or letterbox, only the turn from y down to y up.
    if (!_impl->Window || !_impl->Sdl) return {windowPixel.x, ch - windowPixel.y};
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(_impl->Window, &ww, &wh);
    if (_impl->Painted) SDL_GetWindowSizeInPixels(_impl->Window, &ow, &oh);
    else SDL_GetRendererOutputSize(_impl->Sdl, &ow, &oh);
    // Mouse events come in window points; the output may have more pixels (high DPI).
    const float dpi = ww > 0 ? static_cast<float>(ow) / ww : 1.0f;
    const float px = windowPixel.x * dpi, py = windowPixel.y * (wh > 0 ? static_cast<float>(oh) / wh : 1.0f);
    const float scale = std::min(ow / cw, oh / ch);
    // An output without area gives a scale of 0, by which the next lines would divide.
    if (scale <= 0) return {};
    const float x0 = (ow - cw * scale) * 0.5f, y0 = (oh - ch * scale) * 0.5f;
    // In a 1920x1080 window without extra pixel density, a 720x1280 canvas has scale 0.84375 and
    // x0 = 656.25, so the point (960, 540) becomes (360, 640). Points on the bars give coordinates
    // outside the canvas; they are not clamped.
    return {(px - x0) / scale, ch - (py - y0) / scale};
}

}  // namespace engine

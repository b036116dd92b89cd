#include "painting/DrawManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>

#include "core/UserData.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layers.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/World.h"
#include "engine/store/Files.h"
#include "engine/time/Routines.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "painting/ColorPreview.h"
#include "painting/DressDrawable.h"
#include "painting/TabToolDraw.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "ui/AudioManager.h"

namespace {

using Tool = Configs::TypeTool;
using Sound = Configs::SOUND_TYPE;

AudioManager* Audio() { return AudioManager::Instance(); }

void PlaySound(Sound s) {
    if (AudioManager* a = Audio()) a->PlaySound(s);
}

// The tool table: colour set and looping sound by tool id.
Sound ToolSoundOf(int toolId) {
    switch (toolId) {
        case 0: return Sound::SPRAY;
        case 1: return Sound::ROLLER;
        case 2: return Sound::SPRAY;
        default: return Sound::DRAW;
    }
}

engine::TexturePtr TransparentTexture(const char* name) {
    return engine::Texture::FromPixels(1, 1, std::vector<uint8_t>(4, 0), name);
}

}  // namespace

DrawManager::DrawManager()
    : ListSizeImage{512, 503, 512, 503, 503, 503, 503, 503, 503, 503, 508, 508, 508, 508},
      ListSizeCamera{1.95f, 2.02f, 2.25f, 2.05f, 2.17f, 2.08f, 2.1f, 2.05f, 2.0f, 2.07f, 2.56f, 2.56f, 2.56f, 2.58f},
      listPosCam{0, 0.15f, 0.15f, 0.16f, 0.3f, 0.1f, 0.08f, 0.08f, 0.15f, 0.08f, -0.08f, -0.04f, -0.04f, -0.04f},
      listPosCamX{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.05f, 0.05f, 0.07f} {}

DressDrawable* DrawManager::CurrentDress() const { return _currentDress.Get(); }
TabToolDraw* DrawManager::SelectedTab() const { return _selectedTab.Get(); }
ColorPreview* DrawManager::SelectedPreview() const { return _selectedPreview.Get(); }
engine::SpriteMask* DrawManager::Mask() const { return _spriteMask.Get(); }
engine::SpriteRenderer* DrawManager::Brush() const { return _brush.Get(); }

// ---------------------------------------------------------------- set-up

void DrawManager::Awake() {
    Singleton<DrawManager>::Awake();
    _blank = TransparentTexture("Blank");
    BuildTargets();
    SetupMaterials();
    LoadColorSets();
    ActiveCanvasCustom(false);
    engine::StateDump::Register(DUMP_MEMBER, [] {
        DrawManager* self = IfExists();
        return self ? self->DumpState() : nlohmann::ordered_json();
    });
    GamesManager::LoadDress.Set([](int index) {
        if (DrawManager* self = IfExists()) self->LoadDress(index);
    });
}

void DrawManager::Start() { _cam = engine::Camera::Main(); }

void DrawManager::OnDestroy() {
    ++_generation;
    ++_session;
    if (engine::Camera* c = _cameraTexture.Get()) c->SetTargetTexture(nullptr);
    if (engine::Camera* c = _cameraDraw.Get()) c->SetTargetTexture(nullptr);
    GamesManager::LoadDress.Clear();
    Singleton<DrawManager>::OnDestroy();
    if (!Exists()) engine::StateDump::Unregister(DUMP_MEMBER);
}

void DrawManager::BuildTargets() {
    _combineTexture = engine::RenderTarget::Create(COMBINE_SIZE, COMBINE_SIZE, "CombineTexture");
    _renderDraw = engine::RenderTarget::Create(COMBINE_SIZE, COMBINE_SIZE, "RenderDraw");
    if (engine::Camera* c = _cameraTexture.Get()) {
        c->SetTargetTexture(_combineTexture.get(), _combineTexture->Size());
        c->BackgroundColor = engine::Color::Clear();
        c->ClearFlags = engine::Camera::CameraClearFlags::Color;
    }
    // The draw camera frames exactly what the texture camera frames, so the paint target
    // lines up with the view the parts are drawn in.
    if (engine::Camera* c = _cameraDraw.Get()) {
        c->SetTargetTexture(_renderDraw.get(), _renderDraw->Size());
        c->BackgroundColor = engine::Color::Clear();
        c->ClearFlags = engine::Camera::CameraClearFlags::Nothing;
        c->OrthographicSize = TEXTURE_CAMERA_SIZE;
    }
    const float side = COMBINE_SIZE / 100.0f;
    if (engine::SpriteRenderer* d = _display.Get())
        d->SetSprite(engine::Sprite::Create(_combineTexture->Tex(), 100, {0.5f, 0.5f}, "CombineTexture"));
    if (engine::SpriteRenderer* b = _bakeView.Get())
        b->SetSprite(engine::Sprite::Create(_blank, {0, 0, 1, 1}, {0.5f, 0.5f}, 1.0f / side, "BakeView"));
}

// The two painting "shaders" as layered materials.
void DrawManager::SetupMaterials() {
    using L = engine::MaterialLayer;
    if (!_materialDraw) _materialDraw = engine::Material::Create("DrawMaterial");
    if (!_materialOntop) _materialOntop = engine::Material::Create("OntopMaterial");
    _materialDraw->SetLayers({
        L{},                                                    // the part's own look
        L{COMBINE_TEX, "", L::Space::View, L::Space::View, true},  // the last bake
        L{PATTERN_TEX, PAINT_TEX, L::Space::View, L::Space::View, true},  // the colour where painted
    });
    _materialDraw->SetTexture(PAINT_TEX, _renderDraw ? _renderDraw->Tex() : nullptr);
    _materialDraw->SetTexture(COMBINE_TEX, nullptr);
    _materialOntop->SetLayers({L{OVERLAY_TEX, "", L::Space::Sprite, L::Space::Sprite, false}});
    _materialOntop->SetTexture(OVERLAY_TEX, _blank);
    if (engine::SpriteRenderer* b = _bakeView.Get()) b->SetMaterial(_materialOntop);
}

void DrawManager::LoadColorSets() {
    std::vector<engine::SpritePtr>* sets[] = {&_spritesColorsSpray, &_spritesColorsRoller, &_spritesColorsGun};
    for (size_t i = 0; i < std::size(sets); ++i) {
        sets[i]->clear();
        if (i >= _colorFolders.size()) continue;
        std::string error;
        for (const std::string& path : engine::Resources::AssetPaths(_colorFolders[i], &error))
            if (auto sprite = engine::TextureCache::LoadSprite(path)) sets[i]->push_back(std::move(sprite));
        if (sets[i]->empty()) spdlog::warn("DrawManager: colour folder '{}' gave no colours {}", _colorFolders[i], error);
    }
}

const std::vector<engine::SpritePtr>& DrawManager::ColorSet(Configs::TypeTool tool) const {
    static const std::vector<engine::SpritePtr> none;
    switch (tool) {
        case Tool::Spray: return _spritesColorsSpray;
        case Tool::Roller: return _spritesColorsRoller;
        case Tool::Gun: return _spritesColorsGun;
        default: return none;
    }
}

// ---------------------------------------------------------------- template

void DrawManager::LoadDress(int index) {
    if (!GamesManager::IsPaintedSlot(index)) {
        spdlog::error("DrawManager: no dress template {}", index);
        return;
    }
    // A dress still open (Back was never pressed) goes: only one template is ever painted.
    if (DressDrawable* old = _currentDress.Get()) engine::World::Get().DestroyImmediate(&old->GetNode());
    IsDraw = true;
    SetActiveSpriteMask(true);
    _listColorPreview.clear();
    _selectedPreview = nullptr;
    engine::Node* node = engine::Instantiate(_templatePath + std::to_string(index), NodePtr());
    DressDrawable* dress = node ? node->GetComponent<DressDrawable>() : nullptr;
    if (!dress) {
        spdlog::error("DrawManager: template {}{} did not load or has no DressDrawable", _templatePath, index);
        if (node) engine::World::Get().DestroyImmediate(node);
        return;
    }
    node->SetPosition({0, 1, 0});
    node->SetActive(true);
    dress->SetDataDrawManager(index);
    // A clean start: nothing of the previous dress's paint or bake may show on this one.
    ++_generation;
    ++_session;
    _tempTexture = nullptr;
    SetCombineMaterial(nullptr);
    SetOverLayTex(_blank);
    WipePaint();
    _currentDress = dress;
    ActiveCanvasCustom(true);
    ResetTextureCamera();
    // The unpainted look is what the eraser paints back.
    _defaultLook = CaptureComposite(COMBINE_SIZE);
    if (_selectedTab && _selectedTab->Id() == static_cast<int>(Tool::Erase)) SetPattern(_index);
}

void DrawManager::ResetTextureCamera() {
    if (engine::Camera* c = _cameraTexture.Get()) {
        c->OrthographicSize = TEXTURE_CAMERA_SIZE;
        c->GetNode().SetLocalPosition({0, 0, TEXTURE_CAMERA_Z});
        c->CullingMask = engine::Layers::Mask(engine::Layers::NameToLayer("DressParts")) |
                         engine::Layers::Mask(engine::Layers::NameToLayer("DressBake"));
    }
    if (engine::Camera* c = _cameraDraw.Get()) c->GetNode().SetLocalPosition({0, 0, TEXTURE_CAMERA_Z});
}

void DrawManager::SetColorPreview(ColorPreview* colorPreview, engine::ScrollList* scroll) {
    _templateColor = colorPreview;
    _scroll = scroll;
}

void DrawManager::SetDataListTab(const std::vector<TabToolDraw*>& tabs) {
    _listTab.clear();
    for (TabToolDraw* t : tabs) _listTab.emplace_back(t);
}

// ---------------------------------------------------------------- tools and swatches

void DrawManager::OnSelectTabTool(TabToolDraw& tab) {
    const int id = tab.Id();
    if (id >= 0 && id <= 2) {
        _tempSound = ToolSoundOf(id);
        if (AudioManager* a = Audio()) a->SetSoundDrawDress(_tempSound);
        _spritesTemp = ColorSet(static_cast<Tool>(id));
        if (_spritesTemp.empty()) _indexBrush = -1;  // an empty colour folder selects nothing
    } else {
        _tempSound = Sound::DRAW;
        if (AudioManager* a = Audio()) a->SetSoundDrawDress(Sound::DRAW);
        _spritesTemp.clear();
        _index = _indexBrush = 0;
    }
    if (id >= 0 && id < static_cast<int>(_listSpritesBrush.size()))
        if (engine::SpriteRenderer* b = _brush.Get()) b->SetSprite(_listSpritesBrush[id]);
    const bool sameTab = _selectedTab.Get() == &tab;
    if (!sameTab) {
        if (TabToolDraw* previous = _selectedTab.Get()) previous->SelectedTab(false);
        _selectedTab = &tab;
    }
    // The eraser bakes at once (also when chosen again); the colour tools bake through the
    // swatch they select.
    if (id == static_cast<int>(Tool::Erase)) Screenshot(0, nullptr);
    if (!sameTab) UpdatePreviewContent();
}

void DrawManager::UpdatePreviewContent() {
    if (ColorPreview* selected = _selectedPreview.Get()) selected->SelectPreview(false);
    _selectedPreview = nullptr;
    // Swatches that went with their screen are forgotten.
    std::erase_if(_listColorPreview, [](const engine::Ref<ColorPreview>& p) { return !p; });
    if (_spritesTemp.empty()) {
        for (auto& p : _listColorPreview) p->GetNode().SetActive(false);
        return;
    }
    TabToolDraw* tab = _selectedTab.Get();
    const Tool type = tab ? tab->Type() : Tool::Spray;
    ColorPreview* blueprint = _templateColor.Get();
    engine::ScrollList* scroll = _scroll.Get();
    engine::Node* content = scroll && scroll->Content() ? &scroll->Content()->GetNode() : nullptr;
    for (size_t i = 0; i < _spritesTemp.size(); ++i) {
        if (i >= _listColorPreview.size()) {
            if (!blueprint || !content) break;
            engine::Node* copy = engine::Instantiate(blueprint->GetNode(), content);
            ColorPreview* preview = copy ? copy->GetComponent<ColorPreview>() : nullptr;
            if (!preview) break;
            _listColorPreview.emplace_back(preview);
        }
        ColorPreview* preview = _listColorPreview[i].Get();
        preview->GetNode().SetActive(true);
        preview->GetNode().SetLocalScale({1, 1, 1});
        preview->SetData(static_cast<int>(i), _spritesTemp[i], type);
    }
    for (size_t i = _spritesTemp.size(); i < _listColorPreview.size(); ++i)
        _listColorPreview[i]->GetNode().SetActive(false);
    LayOutSwatches(std::min(_spritesTemp.size(), _listColorPreview.size()));
    if (!_listColorPreview.empty()) _listColorPreview[0]->OnClickItem();
}

// Swatches fill the palette's content in cells of the swatch's own size plus a gap:
// columns of as many rows as fit for a sideways list, rows of as many columns as fit for
// an upright one. The content grows to hold them all.
void DrawManager::LayOutSwatches(size_t count) {
    engine::ScrollList* scroll = _scroll.Get();
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content || count == 0) return;
    engine::RectTransform* first = _listColorPreview[0]->GetNode().GetComponent<engine::RectTransform>();
    if (!first) return;
    const engine::Vec2 cell = first->Size() + engine::Vec2{SWATCH_GAP, SWATCH_GAP};
    const engine::Vec2 room = content->Size();
    const bool sideways = scroll->Horizontal;
    const size_t across = std::max<size_t>(1, static_cast<size_t>((sideways ? room.y : room.x) / (sideways ? cell.y : cell.x)));
    const size_t lines = (count + across - 1) / across;
    for (size_t i = 0; i < count; ++i) {
        auto* rt = _listColorPreview[i]->GetNode().GetComponent<engine::RectTransform>();
        if (!rt) continue;
        const size_t line = i / across, place = i % across;
        const float along = static_cast<float>(line), side = static_cast<float>(place) - (across - 1) * 0.5f;
        rt->SetAnchoredPosition(sideways ? engine::Vec2{along * cell.x, -side * cell.y}
                                         : engine::Vec2{side * cell.x, -along * cell.y});
    }
    const engine::Vec2 size = content->SizeDelta();
    if (sideways) content->SetSizeDelta({lines * cell.x, size.y});
    else content->SetSizeDelta({size.x, lines * cell.y});
}

void DrawManager::SelectPreview(ColorPreview& preview) {
    if (ColorPreview* previous = _selectedPreview.Get(); previous && previous != &preview) previous->SelectPreview(false);
    _selectedPreview = &preview;
    preview.SelectPreview(true);
    _indexBrush = _index = preview.Id();
    Screenshot(_index, nullptr);
    PlaySound(Sound::CLICK_DOLL);
}

void DrawManager::OnClickColor(int index) {
    if (index < 0 || index >= static_cast<int>(_spritesTemp.size())) return;
    _indexBrush = _index = index;
    Screenshot(_index, nullptr);
}

void DrawManager::SetPattern(int index) {
    if (!_materialDraw) return;
    TabToolDraw* tab = _selectedTab.Get();
    if (!tab) return;
    if (tab->Id() == static_cast<int>(Tool::Erase)) {
        _materialDraw->SetTexture(PATTERN_TEX, _defaultLook);
    } else if (index >= 0 && index < static_cast<int>(_spritesTemp.size()) && _spritesTemp[index]) {
        _materialDraw->SetTexture(PATTERN_TEX, _spritesTemp[index]->Tex);
    }
}

// ---------------------------------------------------------------- the finger

void DrawManager::Update() {
    _compositeVersionAtUpdate = _combineTexture ? _combineTexture->Tex()->Version() : 0;
    _compositeLimited = false;
    HandlePointer();
}

void DrawManager::LateUpdate() { LimitCompositeRedraw(); }

// ---------------------------------------------------------------- the composite's redraw

namespace {

struct LookHash {
    uint64_t Value = 1469598103934665603ull;
    template <class T> void Add(const T& v) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof(T); ++i) Value = (Value ^ bytes[i]) * 1099511628211ull;
    }
};

void AddNodeLook(LookHash& h, const engine::Node& n) {
    h.Add(n.ActiveInHierarchy());
    const engine::Vec3 p = n.Position(), s = n.LossyScale();
    h.Add(p.x), h.Add(p.y), h.Add(s.x), h.Add(s.y), h.Add(n.Rotation()), h.Add(n.Layer());
    if (const auto* r = n.GetComponent<engine::SpriteRenderer>()) {
        const engine::Color c = r->GetColor();
        h.Add(r->Enabled()), h.Add(r->GetSprite().get()), h.Add(r->GetMaterial().get()), h.Add(r->SortingOrder());
        h.Add(c.r), h.Add(c.g), h.Add(c.b), h.Add(c.a);
    }
}

}  // namespace

// Everything the texture camera's picture depends on except the paint target: the dress and
// the bake view as drawn, both materials, the camera's framing and the wipes of the paint.
uint64_t DrawManager::CompositeLook() const {
    LookHash h;
    h.Add(_materialDraw ? _materialDraw->Version() : 0);
    h.Add(_materialOntop ? _materialOntop->Version() : 0);
    h.Add(_wipes);
    if (const engine::Camera* c = _cameraTexture.Get()) {
        const engine::Vec3 p = c->GetNode().Position();
        h.Add(c->OrthographicSize), h.Add(p.x), h.Add(p.y), h.Add(c->CullingMask);
    }
    if (const DressDrawable* dress = _currentDress.Get()) {
        h.Add(dress);
        dress->GetNode().VisitSubtree([&h](const engine::Node& n) { AddNodeLook(h, n); });
    }
    if (const engine::SpriteRenderer* b = _bakeView.Get()) AddNodeLook(h, b->GetNode());
    return h.Value;
}

// While only the brush paints, the composite changes only under it: the texture camera
// redraws that box alone (or nothing while the brush is away). Any other change (a bake, a
// colour, the mask's part, a template, the framing) redraws it whole.
void DrawManager::LimitCompositeRedraw() {
    engine::Camera* cam = _cameraTexture.Get();
    const bool drawing = cam && cam->IsActiveAndEnabled() && _combineTexture;
    const uint64_t look = drawing ? CompositeLook() : 0;
    const std::optional<engine::Rect> brush = drawing ? BrushPixels() : std::nullopt;
    const bool sameLook = drawing && _redrawLook && *_redrawLook == look;
    _redrawLook = drawing ? std::optional<uint64_t>(look) : std::nullopt;
    if (!sameLook) {
        _lastBrushPixels = brush;
        return;
    }
    engine::Rect area{0, 0, 0, 0};
    if (brush) area = *brush;
    if (_lastBrushPixels) area = brush ? area.Union(*_lastBrushPixels) : *_lastBrushPixels;
    _lastBrushPixels = brush;
    _combineTexture->LimitNextDraw(area);
    _compositeLimited = true;
}

// The brush's box in the composite's pixels (top-left origin), a pixel wider on each side;
// nothing while it is hidden.
std::optional<engine::Rect> DrawManager::BrushPixels() const {
    const engine::SpriteRenderer* b = _brush.Get();
    const engine::Camera* cam = _cameraTexture.Get();
    if (!b || !cam || !b->IsActiveAndEnabled() || !b->GetSprite()) return std::nullopt;
    const engine::Rect world = b->Bounds(), view = cam->WorldRect();
    if (view.Width() <= 0 || view.Height() <= 0) return std::nullopt;
    const float sx = COMBINE_SIZE / view.Width(), sy = COMBINE_SIZE / view.Height();
    return engine::Rect{(world.xMin - view.xMin) * sx - 1, (view.yMax - world.yMax) * sy - 1,
                        (world.xMax - view.xMin) * sx + 1, (view.yMax - world.yMin) * sy + 1};
}

void DrawManager::HandlePointer() {
    if (IsSaveImage) return;
    if (!CameraController::Exists() || !GamesManager::Exists()) return;
    CameraController* cc = CameraController::Instance();
    if (cc->IsOnGameplay || GamesManager::Instance()->IsDressUp || cc->IsDragCamera) return;
    if (_indexBrush == -1) return;
    if (!_cam) _cam = engine::Camera::Main();
    if (!_cam) return;
    const engine::Vec3 world = _cam->ScreenToWorldPoint({engine::PointerInput::Position().x,
                                                         engine::PointerInput::Position().y, 0});
    if (engine::PointerInput::WentDown()) {
        if (IsOverUI() || !IsDraw) {  // the ray below still runs
            if (AudioManager* a = Audio()) a->StopSoundDrawDress();
            PlaySound(Sound::CLICK_DOLL);
        } else if (AudioManager* a = Audio()) {
            a->SetSoundDrawDress(_tempSound);
            a->PlaySoundDrawDress();
        }
        // The brush shows only for a press that may paint: a press on the controls would
        // otherwise leave a dab under the button.
        SetActiveBrush(!IsOverUI() && IsDraw);
        engine::Collider2D* hit = PartAt({world.x, world.y});
        _hit = hit;
        if (hit) {
            nameMask = hit->GetNode().Name();
            if (_nameStringMaskPre.empty() || _nameStringMaskPre == nameMask) ChangeLayerMask();
            else Screenshot(_index, [this] { ChangeLayerMask(); });
        }
    }
    if (engine::PointerInput::IsHeld())
        if (engine::SpriteRenderer* b = _brush.Get()) b->GetNode().SetPosition({world.x, world.y, 0});
    if (engine::PointerInput::WentUp()) {
        if (AudioManager* a = Audio()) a->StopSoundDrawDress();
        SetActiveBrush(false);
    }
}

// The part drawn on top at a point: trims (belt, bow) lie over the bodice and skirt.
engine::Collider2D* DrawManager::PartAt(engine::Vec2 point) const {
    engine::Physics2D* physics = engine::Physics2D::Current();
    if (!physics) return nullptr;
    engine::Collider2D* best = nullptr;
    int bestOrder = 0;
    for (engine::Collider2D* c : physics->OverlapPointAll(point, engine::Layers::Mask(engine::Layers::NameToLayer("DressParts")))) {
        const auto* look = c->GetNode().GetComponent<engine::SpriteRenderer>();
        const int order = look ? look->SortingOrder() : 0;
        if (!best || order > bestOrder) best = c, bestOrder = order;
    }
    return best;
}

// Puts the mask over the part under the last press. A part that has gone (destroyed with
// its template) or shows no sprite leaves the mask where it was.
void DrawManager::ChangeLayerMask() {
    engine::Collider2D* hit = _hit.Get();
    if (!hit || !hit->NodePtr()) return;
    engine::Node& part = hit->GetNode();
    engine::SpriteRenderer* look = part.GetComponent<engine::SpriteRenderer>();
    engine::SpriteMask* mask = _spriteMask.Get();
    if (look && look->Enabled() && look->GetSprite() && mask) {
        mask->SetSprite(look->GetSprite());
        engine::Node& m = mask->GetNode();
        m.SetPosition(part.Position());
        m.SetRotation(part.Rotation());
        const engine::Vec3 scale = part.LossyScale(), parent = m.Parent() ? m.Parent()->LossyScale() : engine::Vec3{1, 1, 1};
        m.SetLocalScale({scale.x / parent.x, scale.y / parent.y, 1});
        _nameStringMaskPre = nameMask;
    }
    // Shown again only for a finger still down: a mask moved after a bake must not leave a
    // lifted brush dabbing paint every frame.
    if (engine::PointerInput::IsHeld() && IsDraw && !IsSaveImage) SetActiveBrush(true);
}

bool DrawManager::IsOverUI() { return engine::EventSystem::UiHitCountAt(engine::PointerInput::Position()) > 2; }

// ---------------------------------------------------------------- bakes

DrawManager::Ticket DrawManager::NewTicket() { return {++_generation, _session}; }

void DrawManager::Screenshot(int index, Callback callback) {
    ++_bakesStarted;
    engine::StartRoutine(this, BakeRoutine(index, std::move(callback), NewTicket()));
}

void DrawManager::SaveTexture(Callback callback) { Screenshot(_index, std::move(callback)); }

// The capture alone, then the callback: what the composite shows becomes the base.
void DrawManager::SaveDraw(Callback callback) {
    const Ticket ticket = NewTicket();
    engine::StartRoutine(this, [](DrawManager* self, Callback cb, Ticket t) -> engine::Routine {
        co_await engine::WaitEndOfFrame{};
        if (self->IsCurrent(t)) {
            self->_tempTexture = self->CaptureComposite(COMBINE_SIZE);
            self->SetCombineMaterial(self->_tempTexture);
            self->SetOverLayTex(self->_tempTexture);
        }
        if (cb && self->IsSameSession(t)) cb();
    }(this, std::move(callback), ticket));
}

// After the frame is drawn the composite holds the dress as the player sees it: it becomes
// the new base, the paint target is wiped and the pattern follows the swatch, all at once,
// so no stroke is lost and no old stroke flashes in the new colour.
engine::Routine DrawManager::BakeRoutine(int index, Callback callback, Ticket ticket) {
    co_await engine::WaitEndOfFrame{};
    if (!IsCurrent(ticket)) {
        ++_bakesDiscarded;
    } else if (!IsSaveImage) {
        ApplyBake(CaptureComposite(COMBINE_SIZE, CompositeDrawnThisFrame()), index);
    }
    if (callback && IsSameSession(ticket)) callback();
}

void DrawManager::ApplyBake(const engine::TexturePtr& texture, int index) {
    if (texture) {
        _tempTexture = texture;  // the bake it replaces is released once nothing draws it
        SetCombineMaterial(texture);
        SetOverLayTex(texture);
    }
    SetPattern(index);
    WipePaint();
}

// At the end of a frame whose drawing included the texture camera (whole, or only where the
// brush painted), the composite already shows the dress as it is: nothing between the
// drawing and the end-of-frame routines changes it (a bake or save started meanwhile
// supersedes this one).
bool DrawManager::CompositeDrawnThisFrame() const {
    const engine::Camera* cam = _cameraTexture.Get();
    return cam && cam->IsActiveAndEnabled() && _combineTexture &&
           (_compositeLimited || _combineTexture->Tex()->Version() != _compositeVersionAtUpdate);
}

engine::TexturePtr DrawManager::CaptureComposite(int side, bool drawn) {
    engine::Camera* cam = _cameraTexture.Get();
    engine::Renderer* renderer = engine::Renderer::Current();
    if (!cam || !renderer || !_combineTexture) return nullptr;
    if (!drawn) renderer->RenderCamera(*cam);
    const int offset = (COMBINE_SIZE - side) / 2;
    return _combineTexture->CopyToTexture(offset, offset, side, side, "DressBake");
}

void DrawManager::WipePaint() {
    ++_wipes;
    if (_renderDraw) _renderDraw->Clear(engine::Color::Clear());
}

// What the automation dump shows of painting: the open template, tool and swatch, the
// three flags, how much of the paint target holds paint, and the pictures on disk.
nlohmann::ordered_json DrawManager::DumpState() const {
    nlohmann::ordered_json j;
    const DressDrawable* dress = _currentDress.Get();
    j["template"] = dress ? dress->Id() : -1;
    const TabToolDraw* tab = _selectedTab.Get();
    j["tool"] = tab ? std::string(Configs::TypeToolName(tab->Type())) : std::string();
    j["swatch"] = _indexBrush;
    j["IsDraw"] = IsDraw;
    j["IsSaveImage"] = IsSaveImage;
    j["IsComplete"] = IsComplete;
    j["maskedPart"] = _nameStringMaskPre;
    j["paintedFraction"] = dress ? PaintedFraction() : 0.0f;
    auto pictures = nlohmann::ordered_json::array();
    for (int id = Const::MIN_ID_DRESS_CUSTOM; id <= Const::MAX_ID_DRESS; ++id) {
        const std::string path = GamesManager::PicturePath(id);
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        if (ec) continue;
        pictures.push_back({{"index", id - Const::MIN_ID_DRESS_CUSTOM},
                            {"file", std::filesystem::path(path).filename().string()},
                            {"size", size}});
    }
    j["pictures"] = std::move(pictures);
    return j;
}

float DrawManager::PaintedFraction() const {
    if (!_renderDraw) return 0;
    const auto px = _renderDraw->ReadPixels();
    if (px.empty()) return 0;
    size_t painted = 0;
    for (size_t i = 3; i < px.size(); i += 4) painted += px[i] > 0;
    return static_cast<float>(painted) / static_cast<float>(px.size() / 4);
}

// ---------------------------------------------------------------- save

void DrawManager::OnClickSave(SaveCallback callback) {
    IsSaveImage = true;
    SetActiveBrush(false);
    if (AudioManager* a = Audio()) a->StopSoundDrawDress();
    ++_bakesStarted;
    engine::StartRoutine(this, SaveRoutine(std::move(callback), NewTicket()));
}

engine::Routine DrawManager::SaveRoutine(SaveCallback callback, Ticket ticket) {
    // A save that cannot finish hands the dress back for painting: the outline goes and
    // the finger paints again; the screen puts its own flags back.
    auto fail = [&](const char* why) {
        spdlog::error("DrawManager: the painting was not saved: {}", why);
        if (!IsSameSession(ticket)) return;
        IsSaveImage = false;
        if (engine::Node* outline = _outline.Get()) outline->SetActive(false);
        if (callback) callback(false);
    };
    co_await engine::WaitEndOfFrame{};
    if (!IsCurrent(ticket) || !_currentDress) co_return fail("the dress was closed");
    // The last look, strokes since the last bake included, laid under the parts.
    if (engine::TexturePtr last = CaptureComposite(COMBINE_SIZE, CompositeDrawnThisFrame())) {
        _tempTexture = last;
        SetCombineMaterial(last);
        SetOverLayTex(last);
    }
    WipePaint();
    // The outline joins the picture only now, so the look laid under the parts stays without
    // it and the frame before did not have to draw it in the painting view.
    if (DressDrawable* dress = _currentDress.Get()) dress->SetActiveOutline();
    const int idDress = UserData::IndexDrawDress() - 1;
    if (!GamesManager::IsPaintedSlot(idDress)) co_return fail("the template index is outside 35..48");
    const size_t i = static_cast<size_t>(idDress - Const::MIN_ID_DRESS_CUSTOM);
    const int side = ListSizeImage[i];
    engine::TexturePtr capture;
    if (engine::Camera* cam = _cameraTexture.Get()) {
        cam->OrthographicSize = ListSizeCamera[i];
        cam->GetNode().SetLocalPosition({listPosCamX[i], listPosCam[i], TEXTURE_CAMERA_Z});
        cam->CullingMask = engine::Layers::Mask(engine::Layers::NameToLayer("DressBake"));
        capture = CaptureComposite(side);
    }
    // The player goes on seeing the dress where it was, now with its outline.
    ResetTextureCamera();
    co_await engine::WaitEndOfFrame{};
    if (!IsCurrent(ticket)) co_return fail("the dress was closed during the capture");
    if (!capture) co_return fail("nothing could be read back");
    const std::string path = GamesManager::PicturePath(idDress);
    if (!_writer) _writer = std::make_shared<PictureWriter>();
    if (path.empty() || !_writer->Start(path, capture->Width(), capture->Height(), engine::PngCodec::PixelsOf(*capture)))
        co_return fail("the picture could not be written");
    // The frames go on while the worker writes. Back stays refused and painting blocked
    // (IsSaveImage) until the picture is on disk or has failed.
    std::optional<bool> written;
    while (!(written = _writer->Collect())) co_await engine::WaitNextFrame();
    if (!*written) co_return fail("the picture could not be written");
    auto sprite = engine::Sprite::Create(capture, PICTURE_PIXELS_PER_UNIT, {0.5f, 0.5f}, GamesManager::PicturePath(idDress));
    if (GamesManager* gm = GamesManager::IfExists()) {
        gm->InstallPaintedDress(idDress, sprite);
        const size_t slot = static_cast<size_t>(idDress - Const::MIN_ID_DRESS_CUSTOM);
        if (slot < gm->ListMaterial().size()) _tempMaterial = gm->ListMaterial()[slot];
    }
    co_await engine::WaitEndOfFrame{};
    if (callback && IsSameSession(ticket)) callback(true);
}

// ---------------------------------------------------------------- clear and cancel

void DrawManager::ClearTex() {
    ++_generation;
    SetCombineMaterial(nullptr);
    SetOverLayTex(_blank);
    _tempTexture = nullptr;
    WipePaint();
    ActiveCanvasCustom(false);
}

void DrawManager::CancelDrawDress() {
    IsComplete = false;
    SetActiveSpriteMask(false);
    IsSaveImage = false;
    SetActiveBrush(false);
    ClearTex();
    ++_session;
    if (DressDrawable* dress = _currentDress.Get()) engine::World::Get().Destroy(&dress->GetNode());
    _currentDress = nullptr;
    _hit = nullptr;
}

// ---------------------------------------------------------------- small setters

void DrawManager::SetActiveSpriteMask(bool isActive) {
    engine::SpriteMask* mask = _spriteMask.Get();
    if (!mask) return;
    if (!isActive) mask->SetSprite(nullptr);
    mask->GetNode().SetActive(isActive);
}

void DrawManager::SetActiveBrush(bool isActive) {
    if (engine::SpriteRenderer* b = _brush.Get()) b->GetNode().SetActive(isActive);
}

// The painting cameras draw only while a dress is open, so room play pays nothing for them.
void DrawManager::ActiveCanvasCustom(bool isActive) {
    if (engine::Node* n = _canvasCustom.Get()) n->SetActive(isActive);
    if (engine::Camera* c = _cameraTexture.Get()) c->SetEnabled(isActive);
    if (engine::Camera* c = _cameraDraw.Get()) c->SetEnabled(isActive);
}

void DrawManager::SetCombineMaterial(const engine::TexturePtr& texture) {
    if (_materialDraw) _materialDraw->SetTexture(COMBINE_TEX, texture);
}

void DrawManager::SetOverLayTex(const engine::TexturePtr& texture) {
    if (_materialOntop) _materialOntop->SetTexture(OVERLAY_TEX, texture);
}

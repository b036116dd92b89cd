#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Configs.h"
#include "core/Singleton.h"
#include "engine/content/TemplateRef.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "painting/PictureWriter.h"

namespace engine {
class Camera;
class Collider2D;
class Node;
class ScrollList;
class SpriteMask;
class SpriteRenderer;
}  // namespace engine
class ColorPreview;
class DressDrawable;
class TabToolDraw;

// Turns finger strokes into paint on a dress template and a finished painting into a dress
// dolls can wear. One long-lived instance in the game scene.
//
// Painting runs on cameras and render targets:
//   - the brush follows the finger on the "PaintBrush" layer; the draw camera renders it into
//     the paint target without clearing, so the trail of brush images is the stroke, and the
//     sprite mask (shaped and placed like the part under the finger) keeps it on that part;
//   - every part draws with the draw material: its own look, over it the last bake
//     ("_CombineTex"), over that the colour pattern ("_OverLayTex") wherever the paint
//     target holds paint;
//   - the texture camera renders the dress into the 512 x 512 composite, which the player
//     sees; at every change of colour, tool or part the composite is read back (the bake),
//     becomes the new "_CombineTex" and the paint target is wiped;
//   - on save the last bake is laid on the "DressBake" layer, framed per template, read
//     back, written as a PNG and installed as the painted dress of its slot.
class DrawManager : public Singleton<DrawManager> {
public:
    using Callback = std::function<void()>;
    using SaveCallback = std::function<void(bool saved)>;

    static constexpr const char* DUMP_MEMBER = "draw";
    static constexpr int COMBINE_SIZE = 512;
    static constexpr float TEXTURE_CAMERA_SIZE = 2.56f;
    static constexpr float TEXTURE_CAMERA_Z = -10;
    static constexpr float PICTURE_PIXELS_PER_UNIT = 128;
    static constexpr int TOOL_COUNT = 4;
    static constexpr float SWATCH_GAP = 14;
    static constexpr const char* COMBINE_TEX = "_CombineTex";
    static constexpr const char* PATTERN_TEX = "_OverLayTex";   // draw material: the colour pattern
    static constexpr const char* OVERLAY_TEX = "_OverlayTex";   // on-top material: the baked image
    static constexpr const char* PAINT_TEX = "_PaintTex";       // draw material: the paint target

    // Save framing by template (index = template id - 35): side of the square read back,
    // orthographic size of the texture camera and its local x, y.
    std::vector<int> ListSizeImage;
    std::vector<float> ListSizeCamera;
    std::vector<float> listPosCam;
    std::vector<float> listPosCamX;

    bool IsDraw = true;        // a template is open for painting (false once Save is pressed)
    bool IsSaveImage = false;  // a save capture is running or done: painting is blocked
    bool IsComplete = false;   // the screen has finished: swatch clicks are ignored
    std::string nameMask;      // the part under the last press

    DrawManager();

    DressDrawable* CurrentDress() const;
    int IndexBrush() const { return _indexBrush; }
    int Index() const { return _index; }
    TabToolDraw* SelectedTab() const;
    ColorPreview* SelectedPreview() const;
    const std::string& MaskedPart() const { return _nameStringMaskPre; }
    const engine::TexturePtr& TempTexture() const { return _tempTexture; }
    const engine::TexturePtr& DefaultLook() const { return _defaultLook; }
    engine::RenderTarget* CombineTarget() const { return _combineTexture.get(); }
    engine::RenderTarget* PaintTarget() const { return _renderDraw.get(); }
    const engine::MaterialPtr& MaterialDraw() const { return _materialDraw; }
    const engine::MaterialPtr& MaterialOntop() const { return _materialOntop; }
    const std::vector<engine::SpritePtr>& ColorSet(Configs::TypeTool tool) const;
    const std::vector<engine::SpritePtr>& CurrentColors() const { return _spritesTemp; }
    engine::SpriteMask* Mask() const;
    engine::SpriteRenderer* Brush() const;
    Configs::SOUND_TYPE ToolSound() const { return _tempSound; }
    // Share of the paint target's pixels holding paint (0 without a renderer).
    float PaintedFraction() const;
    nlohmann::ordered_json DumpState() const;
    // Bakes started and bakes that were superseded before they could apply.
    int BakesStarted() const { return _bakesStarted; }
    int BakesDiscarded() const { return _bakesDiscarded; }

    void LoadDress(int index);
    void SetColorPreview(ColorPreview* colorPreview, engine::ScrollList* scroll);
    void SetDataListTab(const std::vector<TabToolDraw*>& tabs);
    const std::vector<engine::Ref<TabToolDraw>>& ListTab() const { return _listTab; }
    const std::vector<engine::Ref<ColorPreview>>& ListColorPreview() const { return _listColorPreview; }
    void OnSelectTabTool(TabToolDraw& tab);
    void SelectPreview(ColorPreview& preview);
    void OnClickColor(int index);
    // Captures and stores the painting; the callback says whether the picture was written.
    // The picture is encoded and written on a worker thread (PictureWriter); the callback
    // comes on a later frame, once it is on disk.
    void OnClickSave(SaveCallback callback);
    // A picture is being written.
    bool IsWritingPicture() const { return _writer && _writer->Busy(); }
    // Blocks until the picture under way is on disk (or failed); its result still comes
    // through the save callback on the next frame.
    void WaitForPicture() const {
        if (_writer) _writer->Wait();
    }
    void CancelDrawDress();
    void ClearTex();
    void SetActiveSpriteMask(bool isActive);
    void SetActiveBrush(bool isActive);
    void ActiveCanvasCustom(bool isActive);
    void SetCombineMaterial(const engine::TexturePtr& texture);
    void SetOverLayTex(const engine::TexturePtr& texture);
    void SetOutLine(engine::Node* outline) { _outline = outline; }
    void SaveDraw(Callback callback);
    void SaveTexture(Callback callback);
    static bool IsOverUI();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    template <class B> static void Describe(B& c) {
        c.Field("_cameraTexture", &DrawManager::_cameraTexture)
            .Field("_cameraDraw", &DrawManager::_cameraDraw)
            .Field("_materialDraw", &DrawManager::_materialDraw)
            .Field("_materialOntop", &DrawManager::_materialOntop)
            .Field("_brush", &DrawManager::_brush)
            .Field("_spriteMask", &DrawManager::_spriteMask)
            .Field("_canvasCustom", &DrawManager::_canvasCustom)
            .Field("_display", &DrawManager::_display)
            .Field("_bakeView", &DrawManager::_bakeView)
            .Field("_listSpritesBrush", &DrawManager::_listSpritesBrush)
            .Field("_templatePath", &DrawManager::_templatePath)
            .Field("_colorFolders", &DrawManager::_colorFolders);
    }

private:
    // One bake or save capture in flight. A bake applies only while its generation is the
    // newest: a later bake, a save capture, Clear, Cancel or a new template supersedes it.
    // Its callback runs only while the template it started on is still the open one.
    struct Ticket {
        uint64_t Generation;
        uint64_t Session;
    };

    Ticket NewTicket();
    bool IsCurrent(const Ticket& t) const { return t.Generation == _generation; }
    bool IsSameSession(const Ticket& t) const { return t.Session == _session; }
    void Screenshot(int index, Callback callback);
    engine::Routine BakeRoutine(int index, Callback callback, Ticket ticket);
    engine::Routine SaveRoutine(SaveCallback callback, Ticket ticket);
    // Copies a centred square of the composite, rendered first unless `drawn` (it already
    // shows the dress as it is).
    engine::TexturePtr CaptureComposite(int side, bool drawn = false);
    bool CompositeDrawnThisFrame() const;
    uint64_t CompositeLook() const;
    void LimitCompositeRedraw();
    std::optional<engine::Rect> BrushPixels() const;
    void ApplyBake(const engine::TexturePtr& texture, int index);
    void SetPattern(int index);
    void WipePaint();
    void ResetTextureCamera();
    void ChangeLayerMask();
    engine::Collider2D* PartAt(engine::Vec2 point) const;
    void UpdatePreviewContent();
    void LayOutSwatches(size_t count);
    void HandlePointer();
    void BuildTargets();
    void LoadColorSets();
    void SetupMaterials();

    engine::Ref<engine::Camera> _cameraTexture;
    engine::Ref<engine::Camera> _cameraDraw;
    engine::Camera* _cam = nullptr;  // the main camera, taken on the first frame
    engine::RenderTargetPtr _combineTexture;
    engine::RenderTargetPtr _renderDraw;
    engine::MaterialPtr _materialDraw;
    engine::MaterialPtr _materialOntop;
    engine::Ref<engine::SpriteRenderer> _brush;
    engine::Ref<engine::SpriteMask> _spriteMask;
    engine::Ref<engine::Node> _canvasCustom;
    engine::Ref<engine::SpriteRenderer> _display;   // shows the composite to the player
    engine::Ref<engine::SpriteRenderer> _bakeView;  // the last bake, under the parts
    std::vector<engine::SpritePtr> _listSpritesBrush;
    std::string _templatePath = "TemplateDress/Set";
    std::vector<std::string> _colorFolders = {"Colors/Solid", "Colors/Gradient", "Colors/Giltter"};
    engine::TexturePtr _blank;        // stands for no paint
    engine::TexturePtr _defaultLook;  // the open template unpainted: the eraser's pattern
    std::vector<engine::SpritePtr> _spritesColorsSpray, _spritesColorsRoller, _spritesColorsGun;
    std::vector<engine::SpritePtr> _spritesTemp;  // the current tool's colours; empty for the eraser
    engine::TexturePtr _tempTexture;              // the most recent bake
    engine::MaterialPtr _tempMaterial;
    engine::Ref<ColorPreview> _templateColor;
    engine::Ref<engine::ScrollList> _scroll;
    std::vector<engine::Ref<TabToolDraw>> _listTab;
    std::vector<engine::Ref<ColorPreview>> _listColorPreview;
    engine::Ref<TabToolDraw> _selectedTab;
    engine::Ref<ColorPreview> _selectedPreview;
    engine::Ref<DressDrawable> _currentDress;
    engine::Ref<engine::Node> _outline;
    engine::Ref<engine::Collider2D> _hit;   // the part under the last press, if any
    std::string _nameStringMaskPre;         // the part the mask is on; "" before the first
    int _index = 0;
    int _indexBrush = -1;                   // -1: no colour chosen yet in this run
    Configs::SOUND_TYPE _tempSound = Configs::SOUND_TYPE::SPRAY;
    // The composite's version when this frame's Update ran: a newer one at the end of the
    // frame means this frame's drawing has rendered it.
    uint64_t _compositeVersionAtUpdate = 0;
    // What the composite was last drawn from (CompositeLook), while the texture camera draws;
    // unchanged from one frame to the next, only the brush's boxes need drawing again.
    std::optional<uint64_t> _redrawLook;
    std::optional<engine::Rect> _lastBrushPixels;
    uint64_t _wipes = 0;  // paint target wipes so far
    bool _compositeLimited = false;  // this frame's composite drawing was limited to the brush
    uint64_t _generation = 0;
    uint64_t _session = 0;
    int _bakesStarted = 0;
    int _bakesDiscarded = 0;
    // The save's worker; shared so the component stays copyable (a copy of a template has
    // none). The last owner going waits for a write under way.
    std::shared_ptr<PictureWriter> _writer;
};

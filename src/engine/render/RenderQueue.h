#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Texture;
class Material;

// How a draw reacts to the sprite masks seen by the camera.
enum class MaskInteraction {
    None,                // draws everywhere
    VisibleInsideMask,   // draws only where some active SpriteMask covers
    VisibleOutsideMask,  // draws only where no active SpriteMask covers
};

// How a draw combines with what is below it.
enum class BlendMode {
    Alpha,     // normal transparency
    Additive,  // light: adds colour (particles, glows)
};

// One vertex of a mesh draw (skeleton attachments, radial fills).
struct DrawVertex {
    Vec2 Position;         // same space as DrawCommand::Corners
    Vec2 Uv;               // normalized, (0,0) = top-left of the texture
    Color Tint = Color::White();
};

// One thing to draw. Positions are in the space of the pass: world units for a camera
// pass (y up), canvas pixels for a screen-space canvas (origin bottom-left, y up).
// Commands are drawn by (SortingOrder, Sequence, SubOrder) ascending.
struct DrawCommand {
    const Texture* Tex = nullptr;        // null: a plain coloured shape
    // When set: its "_MainTex" (if any) is drawn instead of Tex and its "_Color" multiplies the
    // tint; a material with layers composites them over the drawing's shape (Material.h).
    const Material* Mat = nullptr;
    // The quad: bottom-left, bottom-right, top-right, top-left of the sprite's local box.
    Vec2 Corners[4];
    // Normalized texture region; (xMin,yMin) = top-left. A flipped sprite swaps min and max.
    // Corner i takes uv: BL=(xMin,yMax) BR=(xMax,yMax) TR=(xMax,yMin) TL=(xMin,yMin).
    Rect Uv{0, 0, 1, 1};
    Color Tint = Color::White();         // multiplies the texture (alpha included)
    int SortingOrder = 0;
    uint64_t Sequence = 0;               // creation order of the submitting component (ties)
    int SubOrder = 0;                    // order among one component's commands
    int Layer = 0;                       // physics layer of the node (camera culling mask)
    MaskInteraction Mask = MaskInteraction::None;
    BlendMode Blend = BlendMode::Alpha;
    // Optional clip rectangle in the pass's space (scroll list viewports).
    bool Clip = false;
    Rect ClipRect;
    // Mesh draw: when VertexCount > 0 Corners and Uv are ignored (Tint still multiplies every
    // vertex) and the ranges index the queue's vertex/index arrays (RenderQueue::SubmitMesh).
    uint32_t FirstVertex = 0, VertexCount = 0;
    uint32_t FirstIndex = 0, IndexCount = 0;
    uint32_t Submitted = 0;              // position in the queue before sorting (set by Sort)
};

// What the pass is looking at, for culling and for picking a raster resolution.
struct RenderView {
    const class Camera* Cam = nullptr;  // the camera of a camera pass; null for a screen canvas
    Rect Visible;                 // the pass's visible area in its own space
    float PixelsPerUnit = 1;      // target pixels per unit of the pass's space
    uint32_t LayerMask = 0xFFFFFFFFu;
    bool ScreenSpace = false;     // true for a screen-space canvas pass
};

// The commands of one pass (one camera, or one screen-space canvas). Renderables add to it
// from IRenderable::CollectDraws; the renderer sorts and draws it.
class RenderQueue {
public:
    const RenderView& View() const { return _view; }
    void Begin(const RenderView& view);

    void Submit(const DrawCommand& command) { _commands.push_back(command); }
    // Copies the triangles; `command` supplies texture, material, order, layer and mask.
    void SubmitMesh(DrawCommand command, std::span<const DrawVertex> vertices, std::span<const int> indices);

    // Keeps a texture made for this pass (set text, generated meshes) alive until the next Begin.
    void KeepAlive(std::shared_ptr<const Texture> texture) { _keepAlive.push_back(std::move(texture)); }

    // Stable sort by (SortingOrder, Sequence, SubOrder).
    void Sort();
    const std::vector<DrawCommand>& Commands() const { return _commands; }
    const std::vector<DrawVertex>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }
    size_t Size() const { return _commands.size(); }

private:
    RenderView _view;
    std::vector<DrawCommand> _commands;
    std::vector<DrawVertex> _vertices;
    std::vector<int> _indices;
    std::vector<std::shared_ptr<const Texture>> _keepAlive;
};

}  // namespace engine

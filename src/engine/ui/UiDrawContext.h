#pragma once
#include <cstdint>
#include <span>

#include "engine/render/RenderQueue.h"
#include "engine/scene/Math.h"

namespace engine {

// What a canvas hands each graphic while collecting draws: where the graphic's local
// space lands in the pass, the alpha of the groups above it, the clip of masks above it,
// and the ordering it must stamp on its commands.
struct UiDrawContext {
    RenderQueue* Queue = nullptr;
    Affine2 ToPass;          // the graphic's node space -> pass space
    float Alpha = 1;         // product of the alpha groups above
    bool Clip = false;
    Rect ClipRect;           // pass space
    float PixelScale = 1;    // target pixels per canvas unit (sets text at full sharpness)
    int SortingOrder = 0;
    uint64_t Sequence = 0;
    int* SubOrder = nullptr; // running draw counter of the canvas
    int Layer = 0;

    void Submit(DrawCommand cmd) const {
        Stamp(cmd);
        Queue->Submit(cmd);
    }
    void SubmitMesh(DrawCommand cmd, std::span<const DrawVertex> vertices, std::span<const int> indices) const {
        Stamp(cmd);
        Queue->SubmitMesh(cmd, vertices, indices);
    }

private:
    void Stamp(DrawCommand& cmd) const {
        cmd.SortingOrder = SortingOrder;
        cmd.Sequence = Sequence;
        cmd.SubOrder = SubOrder ? (*SubOrder)++ : 0;
        cmd.Layer = Layer;
        if (Clip) {
            cmd.Clip = true;
            cmd.ClipRect = ClipRect;
        }
    }
};

}  // namespace engine

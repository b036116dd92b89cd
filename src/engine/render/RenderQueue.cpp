#include "engine/render/RenderQueue.h"

#include <algorithm>

namespace engine {

void RenderQueue::Begin(const RenderView& view) {
    _view = view;
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    _keepAlive.clear();
}

void RenderQueue::SubmitMesh(DrawCommand command, std::span<const DrawVertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    command.FirstVertex = static_cast<uint32_t>(_vertices.size());
    command.VertexCount = static_cast<uint32_t>(vertices.size());
    command.FirstIndex = static_cast<uint32_t>(_indices.size());
    const size_t usable = indices.size() - indices.size() % 3;
    command.IndexCount = 0;
    for (size_t i = 0; i < usable; i += 3) {
        // Triangles pointing outside the given vertices are dropped, not drawn from garbage.
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        const int n = static_cast<int>(vertices.size());
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        _indices.push_back(a);
        _indices.push_back(b);
        _indices.push_back(c);
        command.IndexCount += 3;
    }
    if (command.IndexCount == 0) return;
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _commands.push_back(command);
}

void RenderQueue::Sort() {
    // Ties keep their submission order, as a stable sort would; std::sort works in place,
    // where std::stable_sort takes a buffer from the heap every frame.
    for (size_t i = 0; i < _commands.size(); ++i) _commands[i].Submitted = static_cast<uint32_t>(i);
    std::sort(_commands.begin(), _commands.end(), [](const DrawCommand& a, const DrawCommand& b) {
        if (a.SortingOrder != b.SortingOrder) return a.SortingOrder < b.SortingOrder;
        if (a.Sequence != b.Sequence) return a.Sequence < b.Sequence;
        if (a.SubOrder != b.SubOrder) return a.SubOrder < b.SubOrder;
        return a.Submitted < b.Submitted;
    });
}

}  // namespace engine

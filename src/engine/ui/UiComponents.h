#pragma once

namespace engine {

// Registers the interface components (Canvas, CanvasScaler, RectTransform, Image, Text,
// Button, AlphaGroup, RectMask, ScrollList) and their enums. Call after
// RegisterRenderComponents (sprites, materials and TextStyle come from there).
void RegisterUiComponents();

}  // namespace engine

#pragma once

namespace engine {

// Registers the renderer's components (SpriteRenderer, SpriteMask, Camera, TextRenderer),
// their enums, the TextStyle struct and the resolvers of sprites and materials:
//   sprite   "Sprites/Room00/Apple.svg"            100 pixels per unit, centred pivot
//            "CaptureImage/Dress.png@128"          128 pixels per unit
//            "Sprites/UI/Bar.svg@100@0,0.5"        and a pivot (x,y in 0..1)
//   material "Materials/DressCustom3"              the shared material of that name
void RegisterRenderComponents();

}  // namespace engine

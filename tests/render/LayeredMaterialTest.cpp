#include "RenderFixture.h"
#include "engine/render/Material.h"
#include "engine/scene/Layers.h"

using namespace engine;

// The painting set-up in miniature: a paint camera accumulates brush strokes in its own
// target; the display camera draws a dress part whose layered material shows the base,
// and the colour pattern wherever the paint target holds paint, inside the part's shape.
TEST_F(RenderFixture, LayeredMaterialShowsPatternWherePaintAccumulated) {
    const int paintLayer = Layers::NameToLayer("Effects");
    const int dressLayer = Layers::NameToLayer("Layer2");
    auto paint = RenderTarget::Create(SIZE, SIZE, "Paint");
    auto* paintCamNode = world.CreateNode("PaintCam");
    paintCamNode->SetPosition({0, 0, -10});
    auto* paintCam = paintCamNode->AddComponent<Camera>();
    paintCam->OrthographicSize = 1;
    paintCam->Depth = -1;
    paintCam->BackgroundColor = Color::Clear();
    paintCam->ClearFlags = Camera::CameraClearFlags::Nothing;
    paintCam->CullingMask = Layers::Mask(paintLayer);
    paintCam->SetTargetTexture(paint.get(), paint->Size());
    camera->CullingMask = Layers::Mask(dressLayer);

    auto material = Material::Create("Draw");
    material->SetTexture("_OverLayTex", Solid(Color{0, 1, 0, 1})->Tex);
    material->SetTexture("_PaintTex", paint->Tex());
    material->SetLayers({
        MaterialLayer{},  // the part's own look
        MaterialLayer{"_OverLayTex", "_PaintTex", MaterialLayer::Space::Sprite, MaterialLayer::Space::View, true},
    });
    // The dress part: the left half of the view, red.
    auto* dress = AddSprite(Sprite::Create(Solid(Color{1, 0, 0, 1})->Tex, 8), {-0.5f, 0, 0});
    dress->GetNode().SetLocalScale({1, 2, 1});
    dress->GetNode().SetLayer(dressLayer);
    dress->SetMaterial(material);
    // One brush dab over the top half of the view, then the brush goes away.
    auto* brush = AddSprite(Sprite::Create(Solid(Color::White())->Tex, 8), {0, 0.5f, 0});
    brush->GetNode().SetLocalScale({2, 1, 1});
    brush->GetNode().SetLayer(paintLayer);
    world.Tick();
    brush->SetEnabled(false);
    world.Tick();

    EXPECT_EQ(At(3, 3).g, 255);   // painted part: the pattern
    EXPECT_EQ(At(3, 3).r, 0);
    EXPECT_EQ(At(3, 12).r, 255);  // unpainted part: the base
    EXPECT_EQ(At(3, 12).g, 0);
    EXPECT_EQ(At(12, 3).a, 0);    // paint outside the part's shape shows nothing

    // Swapping the pattern changes the painted look everywhere at once.
    material->SetTexture("_OverLayTex", Solid(Color{0, 0, 1, 1})->Tex);
    world.Tick();
    EXPECT_EQ(At(3, 3).b, 255);
    // Wiping the paint target (a clearing frame) leaves only the base.
    paintCam->ClearFlags = Camera::CameraClearFlags::Color;
    world.Tick();
    EXPECT_EQ(At(3, 3).r, 255);
    // An unset mask texture lets nothing of its layer through.
    material->SetTexture("_PaintTex", nullptr);
    world.Tick();
    EXPECT_EQ(At(3, 3).r, 255);
}

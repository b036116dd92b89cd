#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "engine/render/Material.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

std::filesystem::path TempDir() {
    auto dir = std::filesystem::temp_directory_path() /
               ("render_tests_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TEST_F(RenderFixture, CameraThatDoesNotClearAccumulatesPaint) {
    camera->ClearFlags = Camera::CameraClearFlags::Nothing;
    target->Clear(Color::Clear());
    // A quarter-size brush moved around the four quarters over four frames.
    auto* brush = AddSprite(Solid(Color{1, 1, 0, 1}), {-0.5f, 0.5f, 0});
    const Vec3 path[] = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    for (const Vec3& at : path) {
        brush->GetNode().SetPosition(at);
        world.Tick();
    }
    EXPECT_EQ(At(4, 4).r, 255);
    EXPECT_EQ(At(12, 4).r, 255);
    EXPECT_EQ(At(12, 12).r, 255);
    EXPECT_EQ(At(4, 12).a, 0);  // never painted
    // Switching back to clearing wipes the trail in one frame.
    camera->ClearFlags = Camera::CameraClearFlags::Color;
    world.Tick();
    EXPECT_EQ(At(4, 4).a, 0);
    EXPECT_EQ(At(12, 12).r, 255);  // only where the brush is now
}

TEST_F(RenderFixture, SpriteMaskConfinesMaskedSprites) {
    // The mask covers the left half of the view; a full-view brush is masked to it.
    auto* maskNode = world.CreateNode("Mask");
    maskNode->SetPosition({-0.5f, 0, 0});
    auto* mask = maskNode->AddComponent<SpriteMask>();
    mask->SetSprite(Sprite::Create(Solid(Color::White(), 8, 8)->Tex, 4));  // 2 x 2 units
    maskNode->SetLocalScale({0.5f, 1, 1});                                 // 1 x 2 units
    auto big = Sprite::Create(Solid(Color{1, 0, 0, 1})->Tex, 4);          // fills the view
    auto* inside = AddSprite(big, {0, 0, 0}, 1);
    inside->SetMaskInteraction(MaskInteraction::VisibleInsideMask);
    world.Tick();
    EXPECT_EQ(At(2, 8).r, 255);
    EXPECT_EQ(At(7, 3).r, 255);
    EXPECT_EQ(At(9, 8).a, 0);
    EXPECT_EQ(At(14, 8).a, 0);

    inside->SetMaskInteraction(MaskInteraction::VisibleOutsideMask);
    world.Tick();
    EXPECT_EQ(At(2, 8).a, 0);
    EXPECT_EQ(At(14, 8).r, 255);

    // Moving the mask moves the paintable area; an empty mask covers nothing.
    inside->SetMaskInteraction(MaskInteraction::VisibleInsideMask);
    maskNode->SetPosition({0.5f, 0, 0});
    world.Tick();
    EXPECT_EQ(At(2, 8).a, 0);
    EXPECT_EQ(At(14, 8).r, 255);
    mask->SetSprite(nullptr);
    world.Tick();
    EXPECT_EQ(At(14, 8).a, 0);
}

TEST_F(RenderFixture, MaskedDrawKeepsSortingAndBlendsOverWhatIsBelow) {
    camera->BackgroundColor = Color{0, 0, 1, 1};
    auto* maskNode = world.CreateNode("Mask");
    auto* mask = maskNode->AddComponent<SpriteMask>();
    mask->SetSprite(Solid(Color::White()));  // 1 x 1 unit at the centre: pixels 4..11
    auto full = Sprite::Create(Solid(Color::White())->Tex, 4);
    auto* below = AddSprite(full, {0, 0, 0}, 0);
    below->SetColor({0, 1, 0, 1});
    auto* masked = AddSprite(full, {0, 0, 0}, 1);
    masked->SetColor({1, 0, 0, 0.5f});
    masked->SetMaskInteraction(MaskInteraction::VisibleInsideMask);
    auto* above = AddSprite(Solid(Color::White(), 2, 8), {0, 0, 0}, 2);  // 2 px at the very centre
    world.Tick();
    const Px mid = At(5, 5);
    EXPECT_TRUE(Near(mid.r, 128)) << mid.r;  // half red over green
    EXPECT_TRUE(Near(mid.g, 128)) << mid.g;
    EXPECT_EQ(mid.b, 0);
    EXPECT_EQ(At(1, 1).g, 255);   // outside the mask: only green
    EXPECT_EQ(At(1, 1).r, 0);
    EXPECT_EQ(At(8, 8).r, 255);   // the later sprite is above the masked one
    EXPECT_EQ(At(8, 8).g, 255);
    (void)above;
}

TEST_F(RenderFixture, MaterialMainTextureReplacesSpriteTextureEverywhere) {
    auto material = Material::Create("Dress");
    auto* a = AddSprite(Solid(Color{1, 0, 0, 1}), {-0.5f, 0.5f, 0});
    auto* b = AddSprite(Solid(Color{1, 0, 0, 1}), {0.5f, 0.5f, 0});
    a->SetMaterial(material);
    b->SetMaterial(material);
    world.Tick();
    EXPECT_EQ(At(4, 4).r, 255);  // no "_MainTex": the sprite's own texture
    material->SetMainTexture(Solid(Color{0, 0, 1, 1})->Tex);
    world.Tick();
    EXPECT_EQ(At(4, 4).b, 255);
    EXPECT_EQ(At(12, 4).b, 255);
    EXPECT_EQ(At(12, 4).r, 0);
    material->SetColor(Material::COLOR, {1, 1, 1, 0});  // "_Color" multiplies: now invisible
    world.Tick();
    EXPECT_EQ(At(4, 4).a, 0);
}

TEST_F(RenderFixture, RenderTargetDrawnAsATextureAndCopiedOut) {
    // First camera paints a red target; the canvas camera shows that target on a sprite.
    AddSprite(Sprite::Create(Solid(Color{1, 0, 0, 1})->Tex, 4), {0, 0, 0});
    auto shown = Sprite::Create(target->Tex(), 8);  // 16 px -> 2 units
    auto* screenCamNode = world.CreateNode("ScreenCam");
    screenCamNode->SetPosition({10, 0, -10});
    auto* screenCam = screenCamNode->AddComponent<Camera>();
    screenCam->OrthographicSize = 1;
    auto* display = AddSprite(shown, {10, 0, 0});
    world.Tick();
    // The canvas is 16 x 16 here too.
    EXPECT_EQ(renderer->CanvasPixel(8, 8).r, 1.0f);
    auto copy = target->CopyToTexture(4, 4, 8, 8, "bake");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Width(), 8);
    const auto px = PngCodec::PixelsOf(*copy);
    ASSERT_EQ(px.size(), 8u * 8 * 4);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[3], 255);
    (void)display;
}

TEST_F(RenderFixture, PngRoundTripAndCorruptFiles) {
    AddSprite(Solid(Color{0, 1, 0, 1}), {0.5f, 0.5f, 0});
    world.Tick();
    const auto dir = TempDir();
    const std::string file = (dir / "shot.png").string();
    ASSERT_TRUE(target->SavePng(file));
    auto loaded = PngCodec::LoadFile(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), SIZE);
    EXPECT_EQ(PngCodec::PixelsOf(*loaded), target->ReadPixels());

    // Torn and foreign files give null, logged, without a crash.
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string torn = (dir / "torn.png").string();
    std::ofstream(torn, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    const std::string text = (dir / "text.png").string();
    std::ofstream(text, std::ios::binary) << "not a picture";
    std::string flipped = bytes;
    for (size_t i = 40; i < flipped.size() && i < 80; ++i) flipped[i] = static_cast<char>(~flipped[i]);
    const std::string garbled = (dir / "garbled.png").string();
    std::ofstream(garbled, std::ios::binary) << flipped;
    EXPECT_EQ(PngCodec::LoadFile(torn), nullptr);
    EXPECT_EQ(PngCodec::LoadFile(text), nullptr);
    EXPECT_EQ(PngCodec::LoadFile(garbled), nullptr);
    EXPECT_EQ(PngCodec::LoadFile((dir / "missing.png").string()), nullptr);
    EXPECT_EQ(PngCodec::Decode("", "empty"), nullptr);
    std::filesystem::remove_all(dir);
}

TEST_F(RenderFixture, ShippedSvgSpritesLoadAndDraw) {
    auto sprite = TextureCache::LoadSprite("Sprites/Demo/Star", 8);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite, TextureCache::LoadSprite("Sprites/Demo/Star", 8));  // cached
    EXPECT_GT(sprite->Tex->Width(), 0);
    EXPECT_EQ(sprite->Tex->GetKind(), Texture::Kind::Vector);
    EXPECT_EQ(TextureCache::LoadSprite("Sprites/Demo/NoSuchThing"), nullptr);
    EXPECT_EQ(TextureCache::FromSvg("<svg broken", "bad"), nullptr);
    EXPECT_EQ(TextureCache::FromSvg("", "empty"), nullptr);
    EXPECT_EQ(TextureCache::FromSvg("<svg xmlns=\"http://w", "torn"), nullptr);
    EXPECT_EQ(TextureCache::FromSvg("just text", "text"), nullptr);
    auto* sr = AddSprite(sprite, {0, 0, 0});
    sr->GetNode().SetLocalScale({0.25f, 0.25f, 1});
    world.Tick();
    const auto px = target->ReadPixels();
    int opaque = 0;
    for (size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 128;
    EXPECT_GT(opaque, 8);
}

// A camera may redraw only part of its target: the rest keeps what the last drawing left, an
// empty area draws nothing (the version stays), and the limit holds for one drawing only.
TEST_F(RenderFixture, ALimitedRedrawChangesOnlyItsArea) {
    auto* sprite = AddSprite(Solid(Color{1, 0, 0, 1}, 16), {0, 0, 0});  // covers the whole view
    world.Tick();
    ASSERT_EQ(At(12, 12).r, 255);
    sprite->SetSprite(Solid(Color{0, 1, 0, 1}, 16));
    target->LimitNextDraw({0, 0, 8, 16});  // the left half
    world.Tick();
    EXPECT_EQ(At(3, 12).g, 255);
    EXPECT_EQ(At(12, 12).r, 255);
    EXPECT_EQ(At(12, 12).g, 0);
    const uint64_t version = target->Tex()->Version();
    sprite->SetSprite(Solid(Color{0, 0, 1, 1}, 16));
    target->LimitNextDraw({5, 5, 5, 9});
    world.Tick();
    EXPECT_EQ(At(5, 6).g, 255);
    EXPECT_EQ(target->Tex()->Version(), version);
    world.Tick();
    EXPECT_EQ(At(3, 12).b, 255);
    EXPECT_EQ(At(12, 12).b, 255);
}

// The headless canvas draws a render target from a copy of its pixels: the copy follows every
// change of the target, or the screen would show an old picture of it.
TEST_F(RenderFixture, TheCanvasShowsARenderTargetAsItIsNow) {
    auto* painted = AddSprite(Solid(Color{1, 0, 0, 1}, 16), {0, 0, 0});
    auto* screenCamNode = world.CreateNode("ScreenCam");
    screenCamNode->SetPosition({10, 0, -10});
    screenCamNode->AddComponent<Camera>()->OrthographicSize = 1;
    AddSprite(Sprite::Create(target->Tex(), 8), {10, 0, 0});
    world.Tick();
    EXPECT_EQ(renderer->CanvasPixel(8, 8).r, 1.0f);
    painted->SetSprite(Solid(Color{0, 0, 1, 1}, 16));
    world.Tick();
    EXPECT_EQ(renderer->CanvasPixel(8, 8).b, 1.0f);
    EXPECT_EQ(renderer->CanvasPixel(8, 8).r, 0.0f);
    target->Clear(Color::Clear());
    camera->SetEnabled(false);
    world.Tick();
    EXPECT_EQ(renderer->CanvasPixel(8, 8).b, 0.0f);
}

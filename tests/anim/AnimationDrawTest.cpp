/*
 * Checks what animated objects hand to the renderer. The first test reads sprite and colour
 * straight from a SpriteRenderer driven by an Animator; the other two pass a particle system and a
 * skeleton through Collect and inspect the draw commands. Expected values follow from ticks of
 * 1/60 s and from simple products of colour, size and position.
 */
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/World.h"

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

// Asks one renderable directly for its commands, in a fresh queue each time, so nothing from an
// earlier call is counted.
RenderQueue Collect(IRenderable& r) {
    RenderQueue q;
    q.Begin({nullptr, Rect{-100, -100, 100, 100}, 100, 0xFFFFFFFFu, false});
    r.CollectDraws(q);
    return q;
}

TEST(AnimationDrawTest, ClipsSwapSpritesAndFadeASpriteRenderer) {
    World world;
    Node* egg = world.CreateNode("Egg");
    auto* sr = egg->AddComponent<SpriteRenderer>();
    // The uneven colour is there to show later that the alpha curve changes alpha and leaves green
    // at 0.5.
    sr->SetColor({1, 0.5f, 0.25f, 1});
    auto controller = AnimatorController::FromJson(Json::parse(R"({"states": [{"name": "Crack", "clip": {
        "length": 1,
        "curves": [{"property": "sprite", "keys": [[0, "Sprites/Effects/Sparkle.svg"], [0.5, "Sprites/Effects/Bubble.svg"]]},
                   {"property": "alpha", "keys": [[0, 1], [1, 0]]}]}}]})"));
    ASSERT_TRUE(controller);
    auto* animator = egg->AddComponent<Animator>();
    // No tick follows before the sprite is checked, so setting the controller must itself apply
    // the first pose.
    animator->SetController(std::make_shared<const AnimatorController>(std::move(*controller)));
    ASSERT_NE(sr->GetSprite(), nullptr) << "the first pose shows at once";
    EXPECT_EQ(sr->GetSprite()->Name, "Sprites/Effects/Sparkle.svg");
    // 45 ticks are 0.75 s: past the sprite key at 0.5, and with alpha at 1 - 0.75 = 0.25.
    for (int i = 0; i < 45; ++i) world.Tick();
    EXPECT_EQ(sr->GetSprite()->Name, "Sprites/Effects/Bubble.svg");
    EXPECT_NEAR(sr->GetColor().a, 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(sr->GetColor().g, 0.5f) << "an alpha curve leaves the colour alone";
}

TEST(AnimationDrawTest, ParticlesDrawOneTintedQuadEach) {
    World world;
    Node* node = world.CreateNode("Glow");
    node->SetLayer(7);
    auto* ps = node->AddComponent<ParticleSystem>();
    // No looping, no steady rate and one burst of 3 at time 0 give exactly three particles. The
    // ranges below have equal ends, which makes all three alike.
    ps->Looping = false;
    ps->RateOverTime = 0;
    ps->Bursts = {{0, 3}};
    ps->StartLifetime = {1, 1};
    ps->StartSize = {0.5f, 0.5f};
    ps->SizeOverLife = {1, 3};
    ps->StartSpeed = {0, 0};
    ps->StartColor = {1, 1, 1, 1};
    ps->EndColor = {1, 0, 0, 0};
    ps->SortingOrder = 40;
    ps->Additive = true;
    ps->Sprite = TextureCache::LoadSprite("Sprites/Effects/Sparkle.svg");
    ASSERT_NE(ps->Sprite, nullptr);
    world.Tick();
    for (int i = 0; i < 30; ++i) world.Tick();  // half-way through their life
    RenderQueue q = Collect(*ps);
    ASSERT_EQ(q.Size(), 3u);
    for (const DrawCommand& c : q.Commands()) {
        EXPECT_EQ(c.SortingOrder, 40);
        EXPECT_EQ(c.Layer, 7);
        EXPECT_EQ(c.Blend, BlendMode::Additive);
        EXPECT_EQ(c.Tex, ps->Sprite->Tex.get());
        // Half-way between start and end colour, alpha and green have both gone from 1 to 0.5.
        EXPECT_NEAR(c.Tint.a, 0.5f, 0.01f);
        EXPECT_NEAR(c.Tint.g, 0.5f, 0.01f);
        // The growth factor runs from 1 to 3 and is 2 at half life, so the width is 0.5 * 2 = 1.
        EXPECT_NEAR(c.Corners[2].x - c.Corners[0].x, 1.0f, 0.02f) << "size 0.5 grown twofold";
    }
}

TEST(AnimationDrawTest, SkeletonDrawsSlotsInOrderWithTintAndMaterial) {
    // Four slots, of which the last has no attachment. The dress slot has its own alpha of 0.5,
    // and the head sits on a bone 2 units up with an attachment offset of 0.5 in x.
    auto data = SkeletonData::FromJson(Json::parse(R"({
      "bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 2}],
      "slots": [{"name": "body", "bone": "root", "attachment": "body"},
                {"name": "dress", "bone": "root", "attachment": "dress", "color": [1, 1, 1, 0.5]},
                {"name": "head", "bone": "head", "attachment": "head"},
                {"name": "hidden", "bone": "root"}],
      "skins": {"default": {
        "body": {"body": {"sprite": "Sprites/Effects/Sparkle.svg", "width": 1, "height": 2}},
        "dress": {"dress": {"sprite": "Sprites/Effects/Bubble.svg", "width": 1, "height": 1}},
        "head": {"head": {"sprite": "Sprites/Effects/Sparkle.svg", "width": 1, "height": 1, "x": 0.5}}}}})"));
    ASSERT_TRUE(data);
    World world;
    Node* node = world.CreateNode("Doll");
    node->SetPosition({3, 0, 0});
    auto* model = node->AddComponent<SkeletonAnimation>();
    model->SetSkeletonData(std::make_shared<const SkeletonData>(std::move(*data)));
    model->SortingOrder = 12;
    model->Tint = {1, 1, 1, 0.8f};
    auto painted = Material::Create("Dress35");
    model->SetSlotMaterial("dress", painted);

    RenderQueue q = Collect(*model);
    // ASSERT rather than EXPECT, since the lines below index the first three commands.
    ASSERT_EQ(q.Size(), 3u) << "a slot without attachment draws nothing";
    // The three share one sorting order, so SubOrder has to carry the slot order.
    EXPECT_LT(q.Commands()[0].SubOrder, q.Commands()[1].SubOrder);
    EXPECT_LT(q.Commands()[1].SubOrder, q.Commands()[2].SubOrder);
    for (auto& c : q.Commands()) EXPECT_EQ(c.SortingOrder, 12);
    EXPECT_NEAR(q.Commands()[0].Tint.a, 0.8f, 1e-5f);
    // 0.8 * 0.5 = 0.4, while the body with no slot colour keeps 0.8.
    EXPECT_NEAR(q.Commands()[1].Tint.a, 0.4f, 1e-5f) << "model alpha times slot alpha";
    EXPECT_EQ(q.Commands()[1].Mat, painted.get());
    EXPECT_EQ(q.Commands()[0].Mat, nullptr);
    const DrawCommand& head = q.Commands()[2];
    // Corners 0 and 2 are opposite, so their mean is the centre of the quad: x is 3 + 0.5.
    EXPECT_NEAR((head.Corners[0].x + head.Corners[2].x) / 2, 3.5f, 1e-5f) << "node + attachment offset";
    EXPECT_NEAR((head.Corners[0].y + head.Corners[2].y) / 2, 2, 1e-5f) << "on the head bone";

    // The override also reaches the body and head, although a material was set for the dress slot
    // alone.
    model->SetMaterialOverride(painted);
    q = Collect(*model);
    for (auto& c : q.Commands()) EXPECT_EQ(c.Mat, painted.get());
    // A fully transparent model adds no commands at all, rather than invisible ones.
    model->Tint.a = 0;
    EXPECT_EQ(Collect(*model).Size(), 0u);
}

}  // namespace

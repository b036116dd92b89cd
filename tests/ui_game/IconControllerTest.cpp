/*
 * Checks an icon that follows the pointer and tells the doll beneath it which emotion to show. The
 * fixture supplies what this needs: a camera tagged as the main one, a physics world and an icon
 * with a trigger collider. The path under test runs from the fed pointer position to the icon's
 * place in the world, then to contact with a collider on a doll's part, and ends in a method call
 * on the doll's component.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../game_core/GameCoreFixture.h"
#include "core/Configs.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Registry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/input/PointerInput.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiComponents.h"
#include "ui/IconController.h"
#include "ui/WidgetComponents.h"

namespace {

// Stands in for the doll: only its registered emotion method matters here.
class EmotionProbe : public engine::ComponentT<EmotionProbe> {
public:
    // Keeps each id in order of arrival, so a test sees repeated calls as well as the value.
    void ChangeEmoj(int id) { Shown.push_back(id); }
    std::vector<int> Shown;
    static void Describe(engine::ClassBuilder<EmotionProbe>& c) { c.Method("ChangeEmoj", &EmotionProbe::ChangeEmoj); }
};

class IconControllerTest : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        RegisterWidgetComponents();
        // The probe takes the name "DollController", so a lookup by that name finds it on the test
        // dolls.
        engine::Registry::Add<EmotionProbe>("DollController");
        engine::PointerInput::Reset();
        physics = std::make_unique<engine::Physics2D>(World());
        engine::Node* camNode = World().CreateNode("Main Camera");
        camNode->SetTag("MainCamera");
        camNode->SetPosition({0, 0, -10});
        // Half of the visible height: the camera shows 10 world units from bottom to top, which is
        // the 10 used to convert units to pixels below.
        camNode->AddComponent<engine::Camera>()->OrthographicSize = 5;

        iconNode = World().CreateNode("Icon");
        iconNode->AddComponent<engine::SpriteRenderer>();
        // As a trigger the icon reports contact without pushing the doll, and as a kinematic body
        // it is not pulled away by gravity.
        iconNode->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        iconNode->AddComponent<engine::Rigidbody2D>()->SetIsKinematic(true);
        icon = iconNode->AddComponent<IconController>();
    }
    // The physics world was built on the world, so it has to go first.
    void BeforeWorldGoes() override { physics.reset(); }
    // The pointer at a screen point for the next frame.
    void PointerAt(engine::Vec2 screen) {
        engine::PointerInput::Feed(engine::PointerInput::Action::Move, screen);
        engine::PointerInput::AdvanceFrame();
    }
    // The tag and the collider sit on a child while the probe sits on the doll's root, so a hit on
    // the part has to be passed up to its parent.
    engine::Node* Doll(const char* partTag, engine::Vec2 at) {
        engine::Node* doll = World().CreateNode("Doll");
        auto* probe = doll->AddComponent<EmotionProbe>();
        (void)probe;
        engine::Node* part = doll->CreateChild("Part");
        part->SetTag(partTag);
        part->SetPosition({at.x, at.y, 0});
        part->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        return doll;
    }

    std::unique_ptr<engine::Physics2D> physics;
    engine::Node* iconNode = nullptr;
    IconController* icon = nullptr;
};

TEST_F(IconControllerTest, SetDataParksTheIconOnTopWithItsPicture) {
    icon->SetData(3, nullptr);
    EXPECT_EQ(icon->Id(), 3);
    // The camera shows y from -5 to 5, so the parked icon stays out of view until the pointer
    // places it.
    EXPECT_EQ(iconNode->Position(), (engine::Vec3{-10, -10, 0}));
    EXPECT_EQ(iconNode->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 201);
}

TEST_F(IconControllerTest, FollowsThePointerAndShowsItsEmotionOnTheHairOnly) {
    engine::Node* face = Doll("Untagged", {2, 0});
    engine::Node* hairDoll = Doll("Hair", {-2, 0});
    icon->SetData(static_cast<int>(Configs::TYPE_EMOTION::LOVE), nullptr);
    Frames(1);

    const engine::Vec2 centre = engine::Screen::Size() * 0.5f;
    // On a 1280-high screen this is 128 pixels per unit, so a point 256 pixels right of the centre
    // is world x 2.
    const float unitsToPixels = engine::Screen::Height() / 10.0f;
    PointerAt({centre.x + 2 * unitsToPixels, centre.y});
    Frames(3);
    EXPECT_NEAR(iconNode->Position().x, 2, 1e-3);
    EXPECT_NEAR(iconNode->Position().y, 0, 1e-3);
    // The camera stands at z -10, yet the icon stays in the plane z 0 where the dolls are.
    EXPECT_EQ(iconNode->Position().z, 0);
    EXPECT_TRUE(face->GetComponent<EmotionProbe>()->Shown.empty()) << "not tagged Hair";

    PointerAt({centre.x - 2 * unitsToPixels, centre.y});
    Frames(3);
    // One entry after three frames over the hair: the emotion is sent once, not on each frame.
    EXPECT_EQ(hairDoll->GetComponent<EmotionProbe>()->Shown, (std::vector<int>{3}));
}

TEST_F(IconControllerTest, TheShippedIconTemplateLoadsAsATriggerOnTop) {
    // The template names its components by class, so they must be registered before it is
    // instantiated.
    engine::RegisterPhysicsComponents();
    engine::RegisterUiComponents();  // also the renderer's: sprites and sprite renderers
    engine::Node* made = engine::Instantiate("Prefabs/UI/EmotionIcon");
    ASSERT_NE(made, nullptr);
    auto* fromTemplate = made->GetComponent<IconController>();
    ASSERT_NE(fromTemplate, nullptr);
    fromTemplate->SetData(5, nullptr);
    EXPECT_EQ(made->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 201);
    EXPECT_TRUE(made->GetComponent<engine::CircleCollider2D>()->IsTrigger());
}

}  // namespace

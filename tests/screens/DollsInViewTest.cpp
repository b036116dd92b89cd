// In every castle each doll can be seen whole and touched: no button of the gameplay screen
// covers any part of a doll, nor of a doll seated on a chair, whether the lower floor is in
// view (the view at rest) or the upper floor is seen from the same height.
#include <set>
#include <string>

#include "GameFixture.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "room/Item.h"

namespace {

// The gameplay screen's buttons, which stay put on the screen while the room scrolls.
const char* const BUTTONS[] = {"Back", "EmotionBar", "Setting", "DailyReward", "NextCastle", "DressUp", "DrawDress"};
// How far the upper floor stands above the lower one (world units).
constexpr float FLOOR_STEP = 15.5f;
// A doll's widest hair reaches this far either side of its middle; its box is this wide and
// as tall as its collider.
constexpr float DOLL_HALF_WIDTH = 0.65f;
// Seats for one doll, who sits on the seat's middle.
const std::set<std::string> CHAIRS = {"Chair", "ChairMakeHair"};

class DollsInViewTest : public GameFixture, public ::testing::WithParamInterface<int> {
protected:
    // A button's screen rectangle in world units of the current view.
    static engine::Rect InWorld(engine::RectTransform& button) {
        const engine::Camera* camera = engine::Camera::Main();
        const engine::Rect s = button.ScreenRect();
        const engine::Vec3 a = camera->ScreenToWorldPoint({s.xMin, s.yMin, 0});
        const engine::Vec3 b = camera->ScreenToWorldPoint({s.xMax, s.yMax, 0});
        return {a.x, a.y, b.x, b.y};
    }
    static engine::Rect Bounds(Item& item) {
        const auto* collider = item.GetNode().GetComponent<engine::Collider2D>();
        return collider ? collider->Bounds() : engine::Rect{};
    }
    // A doll's box on `item`'s middle, as tall as `item`.
    static engine::Rect Box(Item& item) {
        const engine::Rect c = Bounds(item);
        const float x = c.Center().x;
        return {x - DOLL_HALF_WIDTH, c.yMin, x + DOLL_HALF_WIDTH, c.yMax};
    }
    // What must stay in view: each doll's box, and the box of a doll seated on each chair.
    static std::vector<std::pair<std::string, engine::Rect>> Kept(GamesManager& games) {
        std::vector<std::pair<std::string, engine::Rect>> out;
        for (const auto& ref : games.ListItem) {
            Item* item = ref.Get();
            if (!item || !item->GetNode().ActiveInHierarchy()) continue;
            if (item->IsDoll() || CHAIRS.count(item->GetNode().Tag()))
                out.emplace_back(item->GetNode().Name(), Box(*item));
        }
        return out;
    }
};

TEST_P(DollsInViewTest, NoButtonCoversADollOrADollOnAChairOnEitherFloor) {
    Start("", GetParam());
    Seconds(1.5);
    CameraController* cam = CameraController::IfExists();
    GamesManager* games = GamesManager::IfExists();
    ASSERT_TRUE(cam && games && engine::Camera::Main());
    ASSERT_FALSE(games->ListDolls.empty());
    for (const float up : {0.0f, FLOOR_STEP}) {
        cam->SetPosCamera({0, cam->LowestY() + up, -10});
        Frames(1);
        for (const char* name : BUTTONS) {
            engine::Node* node = engine::World::Get().FindNode(std::string("GamePlay/Content/") + name);
            auto* rect = node && node->ActiveInHierarchy() ? node->GetComponent<engine::RectTransform>() : nullptr;
            if (!rect) continue;
            const engine::Rect button = InWorld(*rect);
            for (const auto& [thing, box] : Kept(*games))
                EXPECT_FALSE(box.Overlaps(button)) << thing << " at x " << box.Center().x << " y " << box.Center().y
                                                   << " is under " << name << (up > 0 ? " (upper floor)" : " (lower floor)");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Castles, DollsInViewTest, ::testing::Range(0, 9),
                         [](const auto& info) { return "Castle" + std::to_string(info.param); });

}  // namespace

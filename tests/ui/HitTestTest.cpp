#include "UiFixture.h"

using namespace engine;

// Layout (canvas units = pixels, 720 x 1280):
//   Canvas(600)
//     Panel      full screen image
//       Group    AlphaGroup, 400 x 400 at the centre (no graphic itself)
//         Card   image 300 x 300
//           Icon image 100 x 100, not a raycast target
//           Badge image 100 x 100
//       Ghosts   AlphaGroup blocksRaycasts = false
//         Ghost  image 200 x 200 at the centre
//         Back   AlphaGroup ignoring parent groups
//           Solid image 50 x 50 at the centre
//   Canvas(800)
//     Top        image 20 x 20 at the centre
class HitTest : public UiFixture {
protected:
    void SetUp() override {
        Screen::SetSize(720, 1280);
        Canvas* low = MakeCanvas(600);
        panel = ImageBox(low->NodePtr(), "Panel", {0, 0}, {720, 1280});
        auto* group = Box(&panel->GetNode(), "Group", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
        groupAlpha = group->GetNode().AddComponent<AlphaGroup>();
        card = ImageBox(&group->GetNode(), "Card", {0, 0}, {300, 300});
        icon = ImageBox(&card->GetNode(), "Icon", {0, 0}, {100, 100});
        icon->SetRaycastTarget(false);
        badge = ImageBox(&card->GetNode(), "Badge", {0, 0}, {100, 100});
        auto* ghosts = Box(&panel->GetNode(), "Ghosts", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        ghosts->GetNode().AddComponent<AlphaGroup>()->SetBlocksRaycasts(false);
        ghost = ImageBox(&ghosts->GetNode(), "Ghost", {0, 0}, {200, 200});
        auto* back = Box(&ghosts->GetNode(), "Back", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        back->GetNode().AddComponent<AlphaGroup>()->SetIgnoreParentGroups(true);
        solid = ImageBox(&back->GetNode(), "Solid", {0, 0}, {50, 50});
        Canvas* high = MakeCanvas(800);
        top = ImageBox(high->NodePtr(), "Top", {0, 0}, {20, 20});
    }
    std::vector<std::string> Names(Vec2 at) {
        std::vector<std::string> out;
        for (auto& h : UiRaycaster::Instance().RaycastAll(at)) out.push_back(h.Element->Name());
        return out;
    }
    const Vec2 centre{360, 640};
    Image *panel, *card, *icon, *badge, *ghost, *solid, *top;
    AlphaGroup* groupAlpha;
};

TEST_F(HitTest, EveryTargetUnderThePointTopmostFirst) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Names(centre), (V{"Top", "Solid", "Badge", "Card", "Panel"}));
    EXPECT_EQ(Names({360 + 20, 640}), (V{"Solid", "Badge", "Card", "Panel"}));  // outside Top (10)
    EXPECT_EQ(Names({360 + 30, 640}), (V{"Badge", "Card", "Panel"}));    // outside Solid (25) and Top (10)
    EXPECT_EQ(Names({360 + 120, 640}), (V{"Card", "Panel"}));            // card only
    EXPECT_EQ(Names({360 + 180, 640}), (V{"Panel"}));                    // inside the group box, no graphic
    EXPECT_EQ(Names({5, 5}), (V{"Panel"}));
    EXPECT_EQ(Names({-5, 5}), V{});                                      // off screen
}

TEST_F(HitTest, CountsFollowGroupsActivationAndSwitches) {
    struct Step {
        const char* what;
        std::function<void()> change;
        int expected;
    };
    const Step steps[] = {
        {"all", [] {}, 5},
        {"group stops raycasts", [&] { groupAlpha->SetBlocksRaycasts(false); }, 3},
        {"group alpha zero still blocks", [&] { groupAlpha->SetBlocksRaycasts(true); groupAlpha->SetAlpha(0); }, 5},
        {"disabled group has no effect", [&] { groupAlpha->SetBlocksRaycasts(false); groupAlpha->SetEnabled(false); }, 5},
        {"inactive card", [&] { card->GetNode().SetActive(false); }, 3},
        {"badge not a target", [&] { card->GetNode().SetActive(true); badge->SetRaycastTarget(false); }, 4},
        {"disabled image", [&] { top->SetEnabled(false); }, 3},
        {"top canvas off", [&] { top->SetEnabled(true); top->GetNode().Parent()->SetActive(false); }, 3},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(HitCount(centre), s.expected) << s.what;
    }
}

TEST_F(HitTest, RectMaskClipsHitsToTheViewport) {
    // A 100 x 100 viewport in the corner holding a 100 x 300 content box.
    Canvas* canvas = MakeCanvas(900);
    auto* view = Box(canvas->NodePtr(), "View", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    view->GetNode().AddComponent<RectMask>();
    auto* content = Box(&view->GetNode(), "Content", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 300});
    content->GetNode().AddComponent<Image>();
    // Inside the viewport: content counts above the panel. Above it (y 150) the content
    // box still extends but is clipped.
    EXPECT_EQ(HitCount({50, 50}), 2);
    EXPECT_EQ(HitCount({50, 150}), 1);
}

TEST_F(HitTest, ReachesTheEventSystem) {
    Start(720, 1280);  // the renderer wires the hit test into the event system
    EXPECT_EQ(events->UiHitCount(centre), 5);
    PointerInput::Feed(PointerInput::Action::Move, centre);
    world.Tick();
    EXPECT_TRUE(events->IsPointerOverUI());
}

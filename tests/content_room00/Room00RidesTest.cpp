// Castle 0's stage and seesaw played as a child plays them, through the items' own pointer
// callbacks, and found again after a restart: a doll on the stage is drawn in front of the
// furniture behind it and takes the vanity's make-up there; a doll let go over either seat of
// the seesaw sits on that seat and rocks with it.
#include <cmath>
#include <filesystem>
#include <vector>

#include "Room00Session.h"
#include "dolls/DollController.h"
#include "dolls/ItemHairDying.h"
#include "dolls/LipItem.h"
#include "engine/input/PointerEvent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "props/SeesawController.h"

namespace {

class Room00RidesTest : public Room00Session {
protected:
    Item& Named(const std::string& name) {
        for (const auto& ref : manager->CurrentRoom->ListItems)
            if (ref && ref->GetNode().Name() == name) return *ref.Get();
        ADD_FAILURE() << "no " << name;
        std::abort();
    }
    DollController& DollNamed(const std::string& name) {
        auto* doll = dynamic_cast<DollController*>(&Named(name));
        if (!doll) std::abort();
        return *doll;
    }
    // Pressed, carried to (x, y) and held there a few frames (contacts start on a physics
    // step), let go, and a second to settle. `overWall`: carried up from the living room past
    // its wall on the way, as a finger does (the wall lets a doll fall).
    void CarryTo(Item& item, float x, float y, bool overWall = false) {
        engine::PointerEvent e;
        item.OnPointerDown(e);
        ASSERT_TRUE(item.CheckDrag());
        const auto hold = [&](float atY, int frames) {  // the finger keeps it where it is
            for (int i = 0; i < frames; ++i) {
                item.GetNode().SetPosition({x, atY, 0});
                Frames(1);
            }
        };
        if (overWall) hold(15.0f, 10);  // over the bedroom wall, while the view scrolls up
        hold(y, 5);
        // The wall let it fall: held by the finger it is still falling when let go (in the
        // game nothing it meets on the way to a stage stops that).
        if (overWall) item.Body()->SetIsKinematic(false);
        letGoAt = item.GetNode().Position();
        item.OnPointerUp(e);
        Frames(60);
    }
    engine::Vec3 letGoAt;  // where the last CarryTo let go
    // A fresh room from the template (no save file).
    void Reset() {
        std::filesystem::remove(SaveFile());
        Open();
    }
    void Restart() {
        ASSERT_TRUE(manager->CurrentRoom->SaveAllData().get());
        Open();
        Frames(100);  // past the seesaw's re-seating and tilt (1.5 s) and the stage's check
    }
};

// The seated Doll02 carried onto the stage stands there lit, drawn in front of the wardrobe and
// the dresser behind it (with the stage's fixed layer it showed only its legs under the vanity),
// leaving the lipsticks and dyes free to press; carried to it, they change its lips and hair
// colour; after a restart it is still on the stage, lit, with that look.
TEST_F(Room00RidesTest, ADollOnTheStageIsDrawnInFrontOfTheFurnitureAndTakesMakeUpThere) {
    Open();
    Item& stage = Named("Stage");
    DollController& doll = DollNamed("Doll02");
    const float stageTop = stage.GetNode().Position().y + stage.Renderer()->Bounds().Height() / 2;
    // Let go with its feet a little above the platform, as a finger does.
    const float standing = stageTop + doll.Renderer()->Bounds().Height() / 2 + 0.07f;
    CarryTo(doll, stage.GetNode().Position().x, standing, true);
    ASSERT_EQ(doll.IdParent, stage.Id());
    EXPECT_TRUE(doll.Body()->IsKinematic());
    EXPECT_NEAR(doll.GetNode().Position().y, letGoAt.y, 0.01f) << "stands where it was let go";
    ASSERT_TRUE(doll.IsStage());
    EXPECT_TRUE(manager->IsOnStage);
    EXPECT_FALSE(doll.IsSit());

    // In front of everything standing behind it that its picture overlaps.
    const engine::Rect box = doll.SpriteBounds();
    int behind = 0;
    for (const auto& ref : manager->CurrentRoom->ListItems) {
        Item* other = ref.Get();
        if (!other || other == &doll || !other->GetNode().ActiveInHierarchy() || other->GetNode().Name().find("BG") != std::string::npos)
            continue;
        if (!other->SpriteBounds().Overlaps(box) || other->GetNode().Position().y <= doll.GetNode().Position().y) continue;
        ++behind;
        EXPECT_GT(doll.IndexLayer, other->IndexLayer) << other->GetNode().Name() << " is drawn over the doll";
    }
    EXPECT_GE(behind, 1) << "the wardrobe stands behind the stage";
    // And in front of the dresser it overlaps, which stands behind the stage's front edge.
    Item& dresser = Named("Dresser");
    ASSERT_TRUE(dresser.SpriteBounds().Overlaps(box));
    EXPECT_GT(doll.IndexLayer, dresser.IndexLayer);

    struct Case {
        const char* Thing;
        const char* Part;
    };
    for (const Case& c : {Case{"Lipstick01", "Lip"}, Case{"HairDye2", "Hair"}}) {
        SCOPED_TRACE(c.Thing);
        Item& thing = Named(c.Thing);
        for (engine::Collider2D* hit : physics->OverlapPointAll(thing.GetNode().Position().XY()))
            for (engine::Node* n = hit->NodePtr(); n; n = n->Parent())
                EXPECT_NE(n->GetComponent<DollController>(), &doll) << "the doll on the stage covers it";
        const engine::Vec3 to = doll.GetNode().Find(c.Part)->Position();
        CarryTo(thing, to.x, to.y);
    }
    EXPECT_EQ(doll.IdLip(), dynamic_cast<LipItem&>(Named("Lipstick01")).IdLip);
    EXPECT_EQ(doll.IdHairColor(), dynamic_cast<ItemHairDying&>(Named("HairDye2")).IdHairDrying);
    const int lip = doll.IdLip(), hairColor = doll.IdHairColor();
    EXPECT_EQ(doll.IdParent, stage.Id()) << "still on the stage";

    Restart();
    DollController& again = DollNamed("Doll02");
    EXPECT_EQ(again.IdParent, Named("Stage").Id());
    EXPECT_TRUE(again.IsStage());
    EXPECT_FALSE(again.IsSit());
    EXPECT_TRUE(manager->IsOnStage);
    EXPECT_EQ(again.IdLip(), lip);
    EXPECT_EQ(again.IdHairColor(), hairColor);

    // Carried off the stage onto the bedroom floor: the stage goes dark.
    CarryTo(again, 0.2f, 11.0f + again.Renderer()->Bounds().Height() / 2 - 0.3f);
    EXPECT_EQ(again.IdParent, Item::NO_ID);
    EXPECT_FALSE(again.IsStage());
    EXPECT_FALSE(manager->IsOnStage);
}

// Let go over either seat, low (its centre where a seated doll's is), high (its feet on the
// plank, as a child holds a standing doll) or with only its feet over the seat, a doll sits on
// that seat: a child of the seesaw at
// its end, tipping it down on its side and turning with it; after a restart it still sits there
// and the seesaw tips its way again. (The seesaw's own box is only as high as its plank, so
// a doll let go over a seat used to stand up beside it or fall through.)
TEST_F(Room00RidesTest, ADollLetGoOverEitherSeatOfTheSeesawSitsOnItAndRocksWithIt) {
    struct Case {
        float Side;    // -1 left seat, +1 right seat
        float Above;   // the doll's centre above the seat (the seesaw's centre less SEAT_DROP)
        bool Restart;  // and found again after a restart (one case a side keeps the test quick)
    };
    // 1.15 above: its centre over the seat's zone (and under the wall), its feet in it (on the
    // left: the right seat is over the bed's foot, where a doll let go so high lies down).
    for (const Case& c : {Case{-1, 0.1f, true}, Case{-1, 1.05f, false}, Case{-1, 1.15f, false}, Case{1, 0.1f, false},
                          Case{1, 1.05f, true}}) {
        SCOPED_TRACE(testing::Message() << "side " << c.Side << ", " << c.Above << " above");
        Reset();
        Item& seesaw = Named("Seesaw");
        DollController& doll = DollNamed("Doll01");
        const engine::Vec3 centre = seesaw.GetNode().Position();
        const float seatX = centre.x + c.Side * SeesawController::END_OFFSET;
        CarryTo(doll, seatX, centre.y - SeesawController::SEAT_DROP + c.Above);
        ASSERT_EQ(doll.IdParent, seesaw.Id());
        EXPECT_EQ(doll.GetNode().Parent(), seesaw.NodePtr());
        EXPECT_TRUE(doll.IsSit());
        EXPECT_EQ(doll.TypeEmotion(), Configs::TYPE_EMOTION::SIT);
        EXPECT_FALSE(doll.IsSleep()) << "the right seat is over the bed's foot: it sits, it does not lie down";
        auto* controller = seesaw.GetNode().GetComponent<SeesawController>();
        ASSERT_NE(controller, nullptr);
        const float tilt = c.Side < 0 ? controller->Angle() : -controller->Angle();
        EXPECT_FLOAT_EQ(controller->TargetRotation(), tilt);
        EXPECT_NEAR(seesaw.GetNode().LocalRotation(), tilt, 0.01f);
        // On its seat, turned with the plank.
        const engine::Vec3 local = doll.GetNode().LocalPosition();
        EXPECT_NEAR(local.x, c.Side * SeesawController::END_OFFSET, 0.01f);
        EXPECT_NEAR(local.y, -SeesawController::SEAT_DROP, 0.01f);
        const float a = tilt * 3.14159265f / 180;
        const engine::Vec3 at = doll.GetNode().Position();
        EXPECT_NEAR(at.x, centre.x + local.x * std::cos(a) - local.y * std::sin(a), 0.02f);
        EXPECT_NEAR(at.y, centre.y + local.x * std::sin(a) + local.y * std::cos(a), 0.02f);
        if (!c.Restart) continue;

        Restart();
        DollController& again = DollNamed("Doll01");
        Item& seesawAgain = Named("Seesaw");
        EXPECT_EQ(again.IdParent, seesawAgain.Id());
        EXPECT_EQ(again.GetNode().Parent(), seesawAgain.NodePtr());
        EXPECT_TRUE(again.IsSit());
        EXPECT_NEAR(again.GetNode().LocalPosition().x, c.Side * SeesawController::END_OFFSET, 0.01f);
        EXPECT_NEAR(again.GetNode().LocalPosition().y, -SeesawController::SEAT_DROP, 0.01f);
        EXPECT_NEAR(seesawAgain.GetNode().LocalRotation(), tilt, 0.01f);
        EXPECT_NEAR(again.GetNode().Position().x, at.x, 0.02f) << "not where it sat before";
        EXPECT_NEAR(again.GetNode().Position().y, at.y, 0.02f) << "not where it sat before";
    }
}

}  // namespace

namespace {

// A dressed doll, standing or seated on its chair, carried up to the bedroom and let go over
// the bed lies down asleep there, and is asleep in the same place after a restart.
TEST_F(Room00RidesTest, ADollLetGoOnTheBedLiesDownAsleepAndStaysSoAfterARestart) {
    Open();
    std::vector<engine::Vec3> at;
    const char* const names[] = {"Doll01", "Doll02"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Item& bed = Named("Bed");
        DollController& doll = DollNamed(name);
        // Over the bed's middle, where the seesaw's plank in front of it meets the doll's
        // sensor too (which makes a carried doll sit).
        CarryTo(doll, bed.GetNode().Position().x + 0.2f, bed.GetNode().Position().y + 0.6f, true);
        EXPECT_EQ(doll.TypeEmotion(), Configs::TYPE_EMOTION::SLEEP);
        EXPECT_FALSE(doll.IsSit());
        EXPECT_TRUE(doll.Body()->IsKinematic());
        at.push_back(doll.GetNode().Position());
        EXPECT_TRUE(bed.SpriteBounds().Contains(at.back().XY())) << "lies on the bed";
    }

    Restart();
    for (size_t i = 0; i < at.size(); ++i) {
        SCOPED_TRACE(names[i]);
        DollController& again = DollNamed(names[i]);
        EXPECT_EQ(again.TypeEmotion(), Configs::TYPE_EMOTION::SLEEP);
        EXPECT_NEAR(again.GetNode().Position().x, at[i].x, 0.02f);
        EXPECT_NEAR(again.GetNode().Position().y, at[i].y, 0.02f);
    }
}

}  // namespace

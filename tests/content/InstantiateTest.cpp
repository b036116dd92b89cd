/*
 * Tests turning fixture templates into nodes, and cloning nodes that are already live.
 * Resources::Load gives a cached blueprint, Build makes a detached tree from it, and World::Adopt
 * brings that tree to life and runs Awake; Instantiate goes from a path or a blueprint to a node
 * in one call. Much of the checking is about references: one that points inside the copied subtree
 * must lead into the copy, while one that points outside keeps its target.
 */
#include "TestComponents.h"

#include "engine/content/Instantiate.h"

using namespace content_test;

namespace {

class InstantiateTest : public ContentTest {};

TEST_F(InstantiateTest, EveryFieldKindIsReadFromTheTemplate) {
    Node* house = Instantiate("Rooms/House");
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->Name(), "House");
    EXPECT_EQ(house->Tag(), "Room");
    EXPECT_EQ(house->LocalPosition(), Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(house->LocalRotation(), 30);
    EXPECT_EQ(house->LocalScale(), Vec3(2, 2, 1));

    auto* m = house->GetComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->ClassName(), "Mover");
    EXPECT_EQ(m->Level, 4);
    EXPECT_FLOAT_EQ(m->Speed, 2.5f);
    EXPECT_TRUE(m->IsDrag);
    EXPECT_EQ(m->Label, "door");
    EXPECT_EQ(m->Offset, Vec2(1, -1));
    EXPECT_EQ(m->Target, Vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(m->Tint.r, 1);
    EXPECT_FLOAT_EQ(m->Tint.g, 0);
    // The expected alpha is a byte of 128 over 255, about 0.502, compared with a tolerance because
    // the fraction has no exact float value.
    EXPECT_NEAR(m->Tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(m->Type, Kind::DOLL);  // by name
    EXPECT_EQ(m->Kinds, (std::vector<Kind>{Kind::TABLE, Kind::NONE, Kind::DOLL}));  // names and numbers
    EXPECT_EQ(m->Steps, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(m->Flags, (std::vector<bool>{true, false}));
    // ASSERT rather than EXPECT, since a shorter list would make the indexing below run past its
    // end.
    ASSERT_EQ(m->Spots.size(), 2u);
    EXPECT_EQ(m->Spots[1].Pos, Vec2(6, 7));
    EXPECT_FALSE(m->Spots[1].Anchor);
    EXPECT_EQ(m->Pic.File, "Sprites/Dot.svg");
    EXPECT_EQ(m->Effect.Path(), "Prefabs/Sparkle");
    // Get gives the template, not a node, so its root name can be read without building anything.
    ASSERT_NE(m->Effect.Get(), nullptr);
    EXPECT_EQ(m->Effect.Get()->RootName(), "Sparkle");

    Node* arm = house->Find("Arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->LayerName(), "UI");
    // Find must return inactive children too: Arm is switched off in the template and is still
    // found by name.
    EXPECT_FALSE(arm->ActiveSelf());
    EXPECT_EQ(house->Find("Glow")->LayerName(), "Effects");  // from the included template

    // Enum by number inside an included template's added child, colour as a list.
    auto* extra = house->Find("Glow/Extra")->GetComponent<Mover>();
    EXPECT_EQ(extra->Type, Kind::TABLE);
    EXPECT_EQ(extra->Tint, (Color{0, 1, 0, 1}));
}

// Two copies of one blueprint show up a reference that leads to the wrong place: each target is
// compared with a node looked up by path in the same house, so a pointer into the other copy
// fails.
TEST_F(InstantiateTest, ReferencesPointIntoEachCopy) {
    auto blueprint = Resources::Load("Rooms/House");
    ASSERT_NE(blueprint, nullptr);
    Node* a = Instantiate(*blueprint);
    Node* b = Instantiate(*blueprint);
    ASSERT_TRUE(a && b);
    for (Node* house : {a, b}) {
        SCOPED_TRACE(house == a ? "first copy" : "second copy");
        auto* m = house->GetComponent<Mover>();
        Node* arm = house->Find("Arm");
        EXPECT_EQ(m->Center(), house->Find("Center"));
        // The Mover and the arm's Body refer to each other, so neither side can be wired until
        // both components exist.
        EXPECT_EQ(m->BodyRef(), arm->GetComponent<Body>());
        EXPECT_EQ(arm->GetComponent<Body>()->Owner.Get(), m);  // "..#Mover"
        ASSERT_EQ(m->Points.size(), 3u);
        EXPECT_EQ(m->Points[0].Get(), house->Find("Glow/Core"));
        EXPECT_EQ(m->Points[1].Get(), house);
        // An empty entry keeps its place: the list has three items although only the first two
        // have a target.
        EXPECT_FALSE(m->Points[2]);
        EXPECT_EQ(m->Spots[0].Anchor.Get(), arm);
        EXPECT_EQ(m->OnTap.Target.Get(), arm->GetComponent<Body>());

        // Included template: its own references land in this copy too.
        Node* glow = house->Find("Glow");
        Node* core = house->Find("Glow/Core");
        EXPECT_EQ(core->GetComponent<Mover>()->Center(), glow);
        EXPECT_EQ(core->GetComponent<Mover>()->Level, 7);
        // The override changed Hp and kept the included Owner reference.
        EXPECT_EQ(glow->GetComponent<Body>()->Hp, 9);
        EXPECT_EQ(glow->GetComponent<Body>()->Owner.Get(), core->GetComponent<Mover>());
        // Extra is a child added to the included template, yet its reference reaches Core, which
        // came with that template.
        EXPECT_EQ(house->Find("Glow/Extra")->GetComponent<Mover>()->Center(), core);
    }
    // The override did not leak into the included template itself.
    Node* sparkle = Instantiate("Prefabs/Sparkle");
    EXPECT_EQ(sparkle->GetComponent<Body>()->Hp, 3);
    EXPECT_EQ(sparkle->GetComponent<Body>()->Owner.Get(), sparkle->Find("Core")->GetComponent<Mover>());
}

// Takes Build and Adopt as separate steps to look at the state between them: after Build the tree
// is complete but not live, and Awake has not run.
TEST_F(InstantiateTest, CopyComesAliveOnlyWhenAdoptedWithReferencesWired) {
    auto blueprint = Resources::Load("Rooms/House");
    auto tree = blueprint->Build();
    auto* m = tree->GetComponent<Mover>();
    EXPECT_EQ(m->Awakes, 0);
    EXPECT_FALSE(tree->IsLive());

    Node* parent = world.CreateNode("Parent");
    parent->SetPosition({10, 0, 0});
    // Ownership of the tree passes to the world, but the nodes themselves stay where they are, so
    // m is still the right component to check afterwards.
    Node* live = world.Adopt(std::move(tree), parent);
    EXPECT_EQ(m->Awakes, 1);
    EXPECT_TRUE(m->AwakeSawCenter);
    // Under a parent the copy keeps the template's local transform.
    EXPECT_EQ(live->LocalPosition(), Vec3(1, 2, 3));
    // The parent stands at x 10 and the template's own x is 1, so the world position is 11.
    EXPECT_FLOAT_EQ(live->Position().x, 11);
    // The inactive child is built but not awoken.
    EXPECT_FALSE(live->Find("Arm")->ActiveInHierarchy());
}

TEST_F(InstantiateTest, ResourceHandlesAreResolvedOnceAtLoad) {
    // The counter is shared by the whole test process and is not reset, so only differences mean
    // anything. The house must add exactly one load, and the two copies after it none.
    const int before = gPictureLoads;
    auto blueprint = Resources::Load("Rooms/House");
    const int afterLoad = gPictureLoads;
    EXPECT_EQ(afterLoad, before + 1);
    Instantiate(*blueprint);
    Instantiate(*blueprint);
    EXPECT_EQ(gPictureLoads, afterLoad);
    EXPECT_EQ(Resources::Load("Rooms/House"), blueprint);  // cached
}

// Hp and Owner are declared in Body and reach Boss through Base<Body>() in its Describe. Owner
// leads to the Mover that sits on the same node as the Boss.
TEST_F(InstantiateTest, BaseClassFieldsAndComponentRefByOwnNode) {
    Node* boss = Instantiate("Rooms/Boss");
    ASSERT_NE(boss, nullptr);
    auto* b = boss->GetComponent<Boss>();
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->ClassName(), "Boss");
    EXPECT_EQ(b->Hp, 40);  // a Body field
    EXPECT_EQ(b->Rage, 2);
    EXPECT_EQ(b->Owner.Get(), boss->GetComponent<Mover>());
}

// Changes the live house away from its template before cloning, so a clone rebuilt from the
// template would fail: Level would be 4 instead of 42.
TEST_F(InstantiateTest, CloningALiveNodeCopiesStateAndRemapsInnerReferences) {
    Node* outside = world.CreateNode("Outside");
    Node* house = Instantiate("Rooms/House");
    auto* m = house->GetComponent<Mover>();
    m->Level = 42;                 // live state, not the template's
    // The original's Awake has already run. With its count back at 0, a 1 in the copy can only
    // come from the copy's own Awake.
    m->Awakes = 0;
    m->Points.emplace_back(outside);  // points out of the subtree
    house->Find("Arm")->GetComponent<Body>()->SetEnabled(false);
    house->Find("Center")->SetLocalPosition({5, 5, 0});

    Node* copy = Instantiate(*house);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, house);
    auto* cm = copy->GetComponent<Mover>();
    EXPECT_EQ(cm->Level, 42);
    EXPECT_EQ(cm->Awakes, 1);  // the copy's own Awake, once
    EXPECT_TRUE(cm->AwakeSawCenter);
    EXPECT_EQ(cm->Center(), copy->Find("Center"));
    EXPECT_EQ(copy->Find("Center")->LocalPosition(), Vec3(5, 5, 0));
    Node* copyArm = copy->Find("Arm");
    EXPECT_EQ(cm->BodyRef(), copyArm->GetComponent<Body>());
    EXPECT_EQ(copyArm->GetComponent<Body>()->Owner.Get(), cm);
    // Two separate switches are copied: the component's enabled flag, turned off above, and the
    // node's own active flag, which was already off in the template.
    EXPECT_FALSE(copyArm->GetComponent<Body>()->Enabled());
    EXPECT_FALSE(copyArm->ActiveSelf());
    EXPECT_EQ(cm->Points[0].Get(), copy->Find("Glow/Core"));
    EXPECT_EQ(cm->Points[1].Get(), copy);
    EXPECT_EQ(cm->Points.back().Get(), outside);  // outside the copied subtree: unchanged
    EXPECT_EQ(cm->Spots[0].Anchor.Get(), copyArm);
    EXPECT_EQ(cm->OnTap.Target.Get(), copyArm->GetComponent<Body>());
    EXPECT_EQ(copy->Find("Glow/Core")->GetComponent<Mover>()->Center(), copy->Find("Glow"));
    // The original is untouched.
    EXPECT_EQ(m->Center(), house->Find("Center"));

    // Copying one node: its reference to a sibling stays with the original sibling.
    Node* glowCopy = Instantiate(*house->Find("Glow/Extra"), house);
    EXPECT_EQ(glowCopy->GetComponent<Mover>()->Center(), house->Find("Glow/Core"));
}

// Destroy marks its target and leaves the removal for later, so the clone is taken while Center
// and the arm's Body are still waiting to go. Neither may get a counterpart in the copy.
TEST_F(InstantiateTest, CloningSkipsPartsBeingDestroyed) {
    Node* house = Instantiate("Rooms/House");
    world.Destroy(house->Find("Center"));
    world.Destroy(house->Find("Arm")->GetComponent<Body>());
    Node* copy = Instantiate(*house);
    EXPECT_EQ(copy->Find("Center"), nullptr);
    EXPECT_EQ(copy->Find("Arm")->GetComponent<Body>(), nullptr);
    // The copy's reference to the dying node is not carried over to the dying original.
    EXPECT_EQ(copy->GetComponent<Mover>()->Center(), house->Find("Center"));
    world.Tick();
    // Once the tick has removed the node, a Ref to it tests false instead of dangling.
    EXPECT_FALSE(copy->GetComponent<Mover>()->Center());
}

}  // namespace

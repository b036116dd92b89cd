// Scene changes made from inside lifecycle callbacks, and trees moving between
// a live scene and detached copies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Signal.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// A component whose callbacks run whatever the test puts in them.
class Hook : public ComponentT<Hook> {
public:
    // Empty by default, so a Hook without a callback only counts its updates. Each callback
    // receives the Hook itself, which lets one lambda serve several components.
    std::function<void(Hook&)> OnAwake, OnEnabled, OnDisabled, OnDestroyed, OnUpdated;
    int Updates = 0;
    void Awake() override { if (OnAwake) OnAwake(*this); }
    void OnEnable() override { if (OnEnabled) OnEnabled(*this); }
    void OnDisable() override { if (OnDisabled) OnDisabled(*this); }
    void OnDestroy() override { if (OnDestroyed) OnDestroyed(*this); }
    void Update() override { ++Updates; if (OnUpdated) OnUpdated(*this); }
};

class SceneEdgeCaseTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(SceneEdgeCaseTest, ChildLeavingDuringActivationDoesNotSkipItsSibling) {
    // First child moves itself elsewhere from OnEnable / OnDisable; the second must still follow its parent.
    for (const bool leaveOnEnable : {true, false}) {
        SCOPED_TRACE(leaveOnEnable ? "OnEnable" : "OnDisable");
        Node* parent = world.CreateNode("P");
        Node* elsewhere = world.CreateNode("Elsewhere");
        Node* first = parent->CreateChild("First");
        Node* second = parent->CreateChild("Second");
        Hook* h = first->AddComponent<Hook>();
        Hook* h2 = second->AddComponent<Hook>();
        // Switched off before the callback is installed: the OnEnable from AddComponent and this
        // OnDisable run empty, so the move happens only in the SetActive calls below.
        parent->SetActive(false);
        auto leave = [&](Hook& self) { self.GetNode().SetParent(elsewhere); };
        if (leaveOnEnable) h->OnEnabled = leave;
        else h->OnDisabled = leave;
        parent->SetActive(true);
        if (!leaveOnEnable) parent->SetActive(false);
        // The parent ends active in the OnEnable pass and inactive in the OnDisable pass, so
        // comparing with it covers both directions.
        EXPECT_EQ(second->ActiveInHierarchy(), parent->ActiveInHierarchy());
        EXPECT_EQ(h2->IsActiveAndEnabled(), parent->ActiveInHierarchy());
        EXPECT_EQ(first->Parent(), elsewhere);
        // The new parent is active in both passes, so the moved child must end active even when it
        // left while being switched off.
        EXPECT_TRUE(first->ActiveInHierarchy());
        world.DestroyImmediate(parent);
        world.DestroyImmediate(elsewhere);
    }
}

TEST_F(SceneEdgeCaseTest, DestroyImmediateInsideActivationIsDeferredToTheEndOfTheFrame) {
    // setUp installs the destroying callback on the first Hook; the name only labels a failure.
    struct Case { const char* name; std::function<void(Hook&, World&)> setUp; };
    const Case cases[] = {
        {"own node in OnEnable", [](Hook& h, World& w) { h.OnEnabled = [&w](Hook& s) { w.DestroyImmediate(&s.GetNode()); }; }},
        {"own node in Awake", [](Hook& h, World& w) { h.OnAwake = [&w](Hook& s) { w.DestroyImmediate(&s.GetNode()); }; }},
        {"parent in OnDisable", [](Hook& h, World& w) { h.OnDisabled = [&w](Hook& s) { w.DestroyImmediate(s.GetNode().Parent()); }; }},
        {"itself in OnEnable", [](Hook& h, World& w) { h.OnEnabled = [&w](Hook& s) { w.DestroyImmediate(&s); }; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = world.CreateNode("R");
        Node* child = root->CreateChild("C");
        // Inactive before the Hook is added, otherwise Awake would run inside AddComponent, before
        // setUp could install its callback.
        child->SetActive(false);
        Hook* h = child->AddComponent<Hook>();
        // A second component gives the activation something left to visit after the first one has
        // asked for destruction.
        child->AddComponent<Hook>();
        c.setUp(*h, world);
        Ref<Node> rootRef = root;
        Ref<Hook> hRef = h;
        // On and then off, so that whichever callback the case uses has fired before the handle is
        // checked: Awake and OnEnable in the first call, OnDisable in the second.
        child->SetActive(true);
        child->SetActive(false);
        ASSERT_TRUE(hRef);  // still there: the activation in progress is using it
        world.Tick();
        EXPECT_FALSE(hRef);
        // Only the case that destroys the parent has already removed the root; the others leave it
        // behind, and it must go before the next case.
        if (rootRef) world.DestroyImmediate(rootRef.Get());
    }
}

TEST_F(SceneEdgeCaseTest, NodeMovedIntoADetachedTreeLeavesTheFrameLoop) {
    Node* live = world.CreateNode("Live");
    Hook* h = live->AddComponent<Hook>();
    world.Tick();
    ASSERT_EQ(h->Updates, 1);
    // Made without the world, so this node and whatever is put under it are not live.
    auto detached = std::make_unique<Node>("Copy");
    // Ownership moves with the parent: from here the detached tree holds the node and its Hook,
    // and resetting that tree frees both.
    live->SetParent(detached.get());
    EXPECT_FALSE(live->IsLive());
    EXPECT_EQ(world.FindObjectOfType<Hook>(true), nullptr);
    detached.reset();  // the copy's owner lets it go
    world.Tick();      // must not touch the freed component
    // The Hook pointer dangles by now, so the check goes through the world's count instead of the
    // update counter.
    EXPECT_EQ(world.LiveComponentCount(), 0u);
}

TEST_F(SceneEdgeCaseTest, NodeBroughtBackFromADetachedTreeRunsAgain) {
    Node* live = world.CreateNode("Live");
    Hook* h = live->AddComponent<Hook>();
    world.Tick();
    auto detached = std::make_unique<Node>("Copy");
    live->SetParent(detached.get());
    world.Tick();
    // Without a parent the node becomes a root of the world again and leaves the detached tree,
    // which no longer owns it.
    live->SetParent(nullptr);
    EXPECT_TRUE(live->IsLive());
    EXPECT_EQ(world.FindObjectOfType<Hook>(), h);
    world.Tick();
    // One update before leaving, none in the tick spent detached, one after the return.
    EXPECT_EQ(h->Updates, 2);
    EXPECT_EQ(world.LiveComponentCount(), 1u);
}

TEST_F(SceneEdgeCaseTest, LoadSceneSurvivesOneRootDestroyingAnother) {
    Node* a = world.CreateNode("A");
    Node* b = world.CreateNode("B");
    Ref<Node> bRef = b;
    // B is destroyed from A's OnDestroy, while LoadScene is still clearing the old roots that B
    // belongs to.
    a->AddComponent<Hook>()->OnDestroyed = [&](Hook&) { world.DestroyImmediate(bRef.Get()); };
    int bDestroyed = 0;
    b->AddComponent<Hook>()->OnDestroyed = [&](Hook&) { ++bDestroyed; };
    // The loader makes one root named after the scene, so a single root afterwards means that both
    // old ones are gone.
    world.SetSceneLoader([](World& w, const std::string& name) { w.CreateNode(name); return true; });
    ASSERT_TRUE(world.LoadScene("Next"));
    // B is due for removal twice, by A's callback and by the unload, yet its OnDestroy may run
    // only once.
    EXPECT_EQ(bDestroyed, 1);
    ASSERT_EQ(world.Roots().size(), 1u);
    EXPECT_EQ(world.Roots()[0]->Name(), "Next");
}

TEST_F(SceneEdgeCaseTest, PersistentRootDestroyedInsideAnotherTreeIsForgotten) {
    Node* keep = world.CreateNode("Keep");
    world.DontDestroyOnLoad(keep);
    Node* scene = world.CreateNode("Scene");
    keep->SetParent(scene);  // no longer a root: it goes with the scene
    // The load frees this node. The pointer is kept as an address to look up and must not be
    // dereferenced afterwards.
    const Node* stale = keep;
    world.SetSceneLoader([](World&, const std::string&) { return true; });
    ASSERT_TRUE(world.LoadScene("Next"));
    EXPECT_TRUE(world.Roots().empty());
    // The address may come back for a new root; it must not inherit persistence.
    EXPECT_FALSE(world.IsPersistent(stale));
}

TEST_F(SceneEdgeCaseTest, TearingDownANodeSurvivesCallbacksThatDestroyItsComponents) {
    Node* n = world.CreateNode("N");
    Ref<Hook> second;
    Hook* first = n->AddComponent<Hook>();
    second = n->AddComponent<Hook>();
    n->AddComponent<Hook>();
    int destroyed = 0;
    // The first component removes the second in the middle of the teardown; the third is there to
    // show that the components after the gap are still reached.
    first->OnDisabled = [&](Hook&) { world.DestroyImmediate(second.Get()); };
    // The cast holds because only Hooks were added to this node.
    for (auto& c : n->Components())
        static_cast<Hook&>(*c).OnDestroyed = [&](Hook&) { ++destroyed; };
    world.DestroyImmediate(n);
    EXPECT_EQ(destroyed, 3);  // every component gets its OnDestroy exactly once
    EXPECT_TRUE(world.Roots().empty());
}

TEST_F(SceneEdgeCaseTest, ChildTakenOutOfADoomedParentSurvivesTheFrame) {
    Node* doomed = world.CreateNode("Doomed");
    Node* keeper = world.CreateNode("Keeper");
    Node* child = doomed->CreateChild("Child");
    Hook* h = child->AddComponent<Hook>();
    world.Tick();
    world.Destroy(doomed);
    // Leaving the doomed parent takes the child out of the pending destruction, which is carried
    // out only at the end of the frame.
    child->SetParent(keeper);
    Ref<Node> newcomer = world.CreateNode("Newcomer");
    newcomer->SetParent(doomed);
    EXPECT_TRUE(newcomer->IsDestroyPending());  // goes with its new parent
    world.Tick();
    EXPECT_FALSE(newcomer);
    ASSERT_EQ(keeper->ChildCount(), 1u);
    EXPECT_FALSE(child->IsDestroyPending());
    EXPECT_EQ(child->GetComponent<Hook>(), h);
    // Both ticks updated the child, including the one that destroyed its former parent.
    EXPECT_EQ(h->Updates, 2);
}

TEST_F(SceneEdgeCaseTest, FindNodePathLooksPastAnInactiveNamesake) {
    Node* canvas = world.CreateNode("Canvas");
    Node* closed = canvas->CreateChild("Popup");
    closed->CreateChild("Close");
    closed->SetActive(false);
    Node* open = canvas->CreateChild("Popup");
    Node* close = open->CreateChild("Close");
    // A search that settled on the first Popup would end at the closed one, whose Close button is
    // inactive as well.
    EXPECT_EQ(world.FindNode("Canvas/Popup/Close"), close);
    // The path may also begin below a root.
    EXPECT_EQ(world.FindNode("Popup/Close"), close);
}

TEST(SignalTest, ListenersMayClearOrReEmitWhileEmitting) {
    Signal<int> s;
    std::vector<int> seen;
    int self = 0;
    // The id exists only after Connect returns. Capturing it by reference lets the listener read
    // the final value when it runs.
    self = s.Connect([&](int v) {
        seen.push_back(v);
        s.Disconnect(self);
        if (v == 1) s.Emit(2);  // nested emit drops the disconnected slot
    });
    s.Connect([&](int v) { seen.push_back(10 + v); });
    s.Emit(1);
    // Emit(1) records 1 and the listener disconnects itself; the nested Emit(2) then reaches only
    // the second listener, giving 12; the outer emit carries on to that same listener and gives
    // 11.
    EXPECT_EQ(seen, (std::vector<int>{1, 12, 11}));
    EXPECT_EQ(s.Count(), 1u);

    Signal<> cleared;
    int calls = 0;
    cleared.Connect([&] { ++calls; cleared.Clear(); });
    cleared.Connect([&] { ++calls; });
    cleared.Emit();
    // Clearing also stops the emit in progress, so the second listener is not called even though
    // it was connected when the emit began.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cleared.Count(), 0u);
}

}  // namespace

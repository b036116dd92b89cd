/*
 * Pins down the order in which the world calls component callbacks, and how activation,
 * destruction, reparenting and scene loading affect it. Probe components append "id:callback"
 * strings to one log shared through a global pointer, and the tests compare that log with the
 * expected sequence. Awake and OnEnable run as soon as a component is added to an active node,
 * while Start, Update and LateUpdate wait for Tick. Destroy only marks a node; its handles empty
 * when the frame ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

using namespace engine;

namespace {

// Points at the running test's log, or is null outside a test, in which case probes record
// nothing.
std::vector<std::string>* gLog = nullptr;

class Probe : public ComponentT<Probe> {
public:
    explicit Probe(std::string id) : Id(std::move(id)) {}
    std::string Id;
    // Runs after the Update entry is logged, so whatever it causes appears later in the log.
    std::function<void(Probe&)> OnUpdate;
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); if (OnUpdate) OnUpdate(*this); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* what) { if (gLog) gLog->push_back(Id + ":" + what); }
};

class SceneLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    // Must be cleared before the members go: they are destroyed in reverse order, the log ahead of
    // the world, and probes still alive in that world would otherwise write their last callbacks
    // into a dead vector.
    void TearDown() override { gLog = nullptr; }
    Probe* Add(Node* n, std::string id) { return n->AddComponent<Probe>(std::move(id)); }
    World world;
    std::vector<std::string> log;
};

TEST_F(SceneLifecycleTest, FullLifecycleRunsInFrameOrder) {
    Node* n = world.CreateNode("A");
    Add(n, "a");
    world.Tick();
    world.Destroy(n);
    world.Tick();
    const std::vector<std::string> expected = {
        "a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
        // a node marked for destruction takes no further steps
        "a:OnDisable", "a:OnDestroy"};
    EXPECT_EQ(log, expected);
}

TEST_F(SceneLifecycleTest, HandlesEmptyOnDestroyButNotBefore) {
    Node* n = world.CreateNode("A");
    Ref<Probe> ref = Add(n, "a");
    Ref<Node> nodeRef = n;
    world.Destroy(n);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    world.Tick();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(nodeRef);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(SceneLifecycleTest, DisableInMiddleOfFrameSkipsLaterUpdateAndEnableQueuesStart) {
    Node* a = world.CreateNode("A");
    Node* b = world.CreateNode("B");
    Probe* pa = Add(a, "a");
    Add(b, "b");
    world.Tick();
    log.clear();
    // a updates before b, so b is switched off before its turn: it logs OnDisable at once and gets
    // neither Update nor LateUpdate in that frame.
    pa->OnUpdate = [&](Probe&) { b->SetActive(false); };
    world.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "b:OnDisable", "a:LateUpdate"}));
    log.clear();
    pa->OnUpdate = nullptr;
    Node* c = world.CreateNode("C");
    c->SetActive(false);
    Add(c, "c");
    EXPECT_TRUE(log.empty());  // an inactive node wakes nothing
    // Awake and OnEnable run inside this call. Start waits for the tick and comes before that
    // frame's updates, even that of the older a.
    c->SetActive(true);
    world.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start", "a:Update", "c:Update",
                                             "a:LateUpdate", "c:LateUpdate"}));
}

TEST_F(SceneLifecycleTest, DestroyDuringCallbackIsSafe) {
    Node* a = world.CreateNode("A");
    Node* b = world.CreateNode("B");
    Probe* pa = Add(a, "a");
    Ref<Probe> pb = Add(b, "b");
    world.Tick();
    // The callback dooms a node that is still to be updated and also the node whose Update is
    // running.
    pa->OnUpdate = [&](Probe& self) {
        world.Destroy(b);
        world.Destroy(&self.GetNode());
    };
    log.clear();
    world.Tick();
    EXPECT_FALSE(pb);
    EXPECT_EQ(world.Roots().size(), 0u);
    // b was destroyed before its Update came round.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:Update"), 0);
    // Marked once and removed once: the mark must not lead to a second teardown.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:OnDestroy"), 1);
}

TEST_F(SceneLifecycleTest, ReparentKeepsOrResetsWorldTransform) {
    Node* parent = world.CreateNode("P");
    parent->SetPosition({2, 3, 1});
    parent->SetLocalScale({2, 2, 1});
    Node* child = world.CreateNode("C");
    child->SetPosition({4, 5, 0});
    // With true the world position is kept and the local one derived from the parent's position
    // and scale: x is (4 - 2) / 2 = 1 and y is (5 - 3) / 2 = 1.
    child->SetParent(parent, true);
    EXPECT_FLOAT_EQ(child->Position().x, 4);
    EXPECT_FLOAT_EQ(child->Position().y, 5);
    EXPECT_FLOAT_EQ(child->LocalPosition().x, 1);
    EXPECT_FLOAT_EQ(child->LocalPosition().y, 1);
    Node* other = world.CreateNode("O");
    // With false the local position is kept instead. The new parent sits at the origin unscaled,
    // so the local x of 1 becomes the world x.
    child->SetParent(other, false);
    EXPECT_FLOAT_EQ(child->Position().x, 1);
    EXPECT_EQ(child->Parent(), other);
    EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST_F(SceneLifecycleTest, ActiveInHierarchyFollowsAncestors) {
    Node* root = world.CreateNode("R");
    Node* mid = root->CreateChild("M");
    Node* leaf = mid->CreateChild("L");
    Add(leaf, "l");
    root->SetActive(false);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    EXPECT_TRUE(leaf->ActiveSelf());
    root->SetActive(true);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    // Switching the root back on repeats OnEnable but not Awake, which runs once in a component's
    // life.
    EXPECT_EQ(log, (std::vector<std::string>{"l:Awake", "l:OnEnable", "l:OnDisable", "l:OnEnable"}));
    // A node is found by its full path from the root or by its bare name.
    EXPECT_EQ(world.FindNode("R/M/L"), leaf);
    EXPECT_EQ(world.FindNode("L"), leaf);
    EXPECT_EQ(leaf->Path(), "R/M/L");
}

TEST_F(SceneLifecycleTest, SiblingOrderAndFindObjectOfType) {
    Node* root = world.CreateNode("R");
    Node* a = root->CreateChild("a");
    Node* b = root->CreateChild("b");
    b->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), b);
    EXPECT_EQ(a->SiblingIndex(), 1u);
    Probe* p = Add(a, "pa");
    Add(b, "pb");
    EXPECT_EQ(world.FindObjectOfType<Probe>(), p);  // creation order, not sibling order
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 2u);
    // The search upwards begins at the node itself, not at its parent.
    EXPECT_EQ(a->GetComponentInParent<Probe>(), p);
}

TEST_F(SceneLifecycleTest, LoadSceneKeepsPersistentRoots) {
    Node* keep = world.CreateNode("Keep");
    world.DontDestroyOnLoad(keep);
    // An ordinary root, held through a handle because a raw pointer would dangle after the load.
    Ref<Node> gone = world.CreateNode("Gone");
    world.SetSceneLoader([](World& w, const std::string& name) { w.CreateNode(name); return true; });
    EXPECT_TRUE(world.LoadScene("Gameplay"));
    EXPECT_FALSE(gone);
    EXPECT_NE(world.FindNode("Keep"), nullptr);
    EXPECT_NE(world.FindNode("Gameplay"), nullptr);
}

}  // namespace

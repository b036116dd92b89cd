/*
 * Checks the life cycle of the engine singleton and its SDK twin: finding, creating on demand,
 * registering, quitting and resetting. The state is static per class, so it outlives any node, and
 * destroying the registered instance leaves its class in a quit state that yields null until the
 * registry is reset. Probe components ask for managers from their own teardown callbacks, where
 * creating a new manager would leave an object behind in a dying world.
 */
#include <gtest/gtest.h>

#include "GameCoreFixture.h"
#include "core/Singleton.h"
#include "sdk/PL_Singleton.h"

namespace {

class TestManager : public Singleton<TestManager> {
public:
    int Value = 0;
};

namespace inner {
class NestedManager : public Singleton<NestedManager> {};
}  // namespace inner

// Built on the SDK's own singleton template, so the same expectations can be held against that
// second implementation.
class SdkManagerProbe : public PellimarSDK::PL_Singleton<SdkManagerProbe> {};

// Asks for another singleton while being torn down, as shutdown code does.
class AsksOnDestroy : public engine::ComponentT<AsksOnDestroy> {
public:
    void OnDestroy() override { Seen = TestManager::Instance(); }
    // The address 1 is only a marker and is not dereferenced. It makes a null result prove that
    // OnDestroy ran and was given nothing.
    static inline TestManager* Seen = reinterpret_cast<TestManager*>(1);
};

using SingletonTest = GameCoreFixture;

TEST_F(SingletonTest, AskingWhenNoneExistsCreatesANodeNamedAfterTheClass) {
    TestManager* m = TestManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetNode().Name(), "TestManager");
    EXPECT_TRUE(m->GetNode().IsLive());
    EXPECT_EQ(TestManager::Instance(), m) << "the second ask gives the same one";
    EXPECT_EQ(World().FindObjectsOfType<TestManager>(true).size(), 1u);

    inner::NestedManager* nested = inner::NestedManager::Instance();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->GetNode().Name(), "NestedManager") << "namespaces are not part of the name";
}

TEST_F(SingletonTest, AnExistingOneIsFoundEvenWhenInactive) {
    engine::Node* holder = World().CreateNode("Managers");
    auto* placed = holder->AddComponent<TestManager>();
    holder->SetActive(false);
    // Adding the component already registered it. Reset drops that registration, so Instance has
    // to search and must find it on the inactive node.
    TestManager::Reset();
    EXPECT_EQ(TestManager::Instance(), placed);
    EXPECT_EQ(World().FindNode("TestManager"), nullptr);
}

TEST_F(SingletonTest, AfterItsObjectIsDestroyedItYieldsNoneEvenIfANewOneIsPlaced) {
    TestManager* m = TestManager::Instance();
    ASSERT_NE(m, nullptr);
    World().Destroy(&m->GetNode());
    EXPECT_TRUE(TestManager::Exists()) << "a deferred destroy takes effect at the end of the frame";
    Frames(1);
    EXPECT_FALSE(TestManager::Exists());
    EXPECT_TRUE(TestManager::IsQuit());

    // Placing a new component does not lift the quit state, so this one stays unregistered.
    World().CreateNode("Again")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_FALSE(TestManager::Exists());
    EXPECT_EQ(World().FindNode("TestManager"), nullptr) << "nothing is created after quitting";
}

// The first one to register keeps the place. Destroying the second must not set the quit state, or
// the first would become unreachable.
TEST_F(SingletonTest, APlacedManagerRegistersAtCreationAndDuplicatesDoNotQuit) {
    auto* first = World().CreateNode("First")->AddComponent<TestManager>();
    EXPECT_TRUE(TestManager::Exists());
    auto* second = World().CreateNode("Second")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), first);
    World().DestroyImmediate(&second->GetNode());
    EXPECT_EQ(TestManager::Instance(), first) << "destroying a duplicate leaves the instance alone";
}

TEST_F(SingletonTest, ShutdownCodeAskingAfterTheManagerWentGetsNone) {
    World().CreateNode("Late")->AddComponent<AsksOnDestroy>();
    // Called for its side effect: it creates the manager's node after "Late", which fixes the
    // teardown order the test relies on.
    TestManager::Instance();
    AsksOnDestroy::Seen = reinterpret_cast<TestManager*>(1);
    // Roots go last-created first: the manager is torn down before "Late" asks for it.
    _world.reset();
    EXPECT_EQ(AsksOnDestroy::Seen, nullptr) << "no manager is resurrected during shutdown";
    EXPECT_TRUE(TestManager::IsQuit());
}

// Reset only forgets the instance, without destroying it, so FindInstance brings back the same
// object.
TEST_F(SingletonTest, ResetFindValidAndTestReset) {
    TestManager* m = TestManager::Instance();
    TestManager::Reset();
    EXPECT_FALSE(TestManager::Exists());
    TestManager::FindInstance();
    EXPECT_EQ(TestManager::Instance(), m);
    // Set to true so that the false read after the registry reset shows the reset cleared it.
    TestManager::SetValid(true);
    EXPECT_TRUE(TestManager::IsValid());

    World().DestroyImmediate(&m->GetNode());
    ASSERT_TRUE(TestManager::IsQuit());
    SingletonRegistry::ResetAllForTests();
    EXPECT_FALSE(TestManager::IsQuit());
    EXPECT_FALSE(TestManager::IsValid());
    EXPECT_NE(TestManager::Instance(), nullptr) << "a clean slate creates again";
}

// Asks for the managers while its own node goes down with theirs, as a screen under the
// interface manager does when it is disabled or destroyed.
class AsksWhileGoing : public engine::ComponentT<AsksWhileGoing> {
public:
    void OnDisable() override { Ask(); }
    void OnDestroy() override { Ask(); }
    // Each call can add two, one for each class. With OnDisable and OnDestroy both asking, a
    // teardown that wrongly answered every time would count four.
    void Ask() {
        if (TestManager::Instance() != nullptr) ++GotOne;
        if (SdkManagerProbe::Instance() != nullptr) ++GotOne;
    }
    // Static, because it is read after the asking component has been destroyed.
    static inline int GotOne = 0;
};

TEST_F(SingletonTest, AskingWhileTheManagersObjectIsTornDownCreatesNoNewOne) {
    struct Case {
        const char* Name;
        bool AskerOnChild;  // on a child of the managers' node, or beside them on it
        bool Deferred;      // Destroy (end of frame) or DestroyImmediate
    };
    const Case cases[] = {
        {"child, deferred", true, true},
        {"child, immediate", true, false},
        {"same node, deferred", false, true},
        {"same node, immediate", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The previous case left both classes in the quit state, in which Instance would give null
        // and the setup checks below would fail.
        SingletonRegistry::ResetAllForTests();
        engine::Node* managers = World().CreateNode("Managers");
        engine::Node* asker = c.AskerOnChild ? managers->CreateChild("Screen") : managers;
        // The asker comes first, so it is told before the managers themselves.
        asker->AddComponent<AsksWhileGoing>();
        managers->AddComponent<TestManager>();
        managers->AddComponent<SdkManagerProbe>();
        // Both managers must be reachable before the teardown, otherwise a count of zero would
        // prove nothing.
        ASSERT_NE(TestManager::Instance(), nullptr);
        ASSERT_NE(SdkManagerProbe::Instance(), nullptr);
        AsksWhileGoing::GotOne = 0;

        if (c.Deferred) {
            World().Destroy(managers);
            // The deferred destroy is carried out at the end of this frame, so the callbacks run
            // inside it.
            Frames(1);
        } else {
            World().DestroyImmediate(managers);
        }
        EXPECT_EQ(AsksWhileGoing::GotOne, 0) << "a manager being torn down answers none";
        EXPECT_TRUE(World().FindObjectsOfType<TestManager>(true).empty()) << "no manager is made during teardown";
        EXPECT_TRUE(World().FindObjectsOfType<SdkManagerProbe>(true).empty());
        EXPECT_TRUE(TestManager::IsQuit());
        EXPECT_TRUE(SdkManagerProbe::IsQuit());
        EXPECT_EQ(TestManager::Instance(), nullptr);
        EXPECT_EQ(SdkManagerProbe::Instance(), nullptr);
        // If a case did create a manager, its node is removed here so the next case does not find
        // it.
        for (engine::Node* n : {World().FindNode("TestManager"), World().FindNode("SdkManagerProbe")})
            if (n) World().DestroyImmediate(n);
    }
}

// After the destroy, asking gives null and leaves no new node behind, as with the engine's
// singleton.
TEST_F(SingletonTest, SdkTwinFindsCreatesAndQuits) {
    SdkManagerProbe* p = SdkManagerProbe::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetNode().Name(), "SdkManagerProbe");
    World().DestroyImmediate(&p->GetNode());
    EXPECT_EQ(SdkManagerProbe::Instance(), nullptr);
    EXPECT_EQ(World().FindNode("SdkManagerProbe"), nullptr);
    EXPECT_FALSE(TestManager::IsQuit()) << "each class has its own state";
}

}  // namespace

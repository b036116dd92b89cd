/*
 * Tests calling component methods by name, through Registry and through a MethodCall field filled
 * from a template. The names come from the Describe functions in TestComponents.h, which the
 * fixture registers before each test. Invoke reports whether a call was made, while InvokeOnNode
 * counts the components that took it.
 */
#include "TestComponents.h"

#include "engine/content/Instantiate.h"

using namespace content_test;

namespace {

TEST_F(ContentTest, MethodsAreCalledByName) {
    Node* node = world.CreateNode("N");
    auto* mover = node->AddComponent<Mover>();
    auto* boss = node->AddComponent<Boss>();
    boss->Hp = 5;

    // The argument travels as text and is converted to Grow's int parameter, so Level goes from 0
    // to 3.
    EXPECT_TRUE(Registry::Invoke(*node, "Mover", "Grow", "3"));
    EXPECT_EQ(mover->Level, 3);
    EXPECT_TRUE(Registry::Invoke(*node, "Boss", "Roar"));
    EXPECT_EQ(boss->Rage, 10);
    // A base-class method through the derived class, and the base name finds the derived component.
    EXPECT_TRUE(Registry::Invoke(*node, "Body", "Hit"));
    EXPECT_EQ(boss->Hp, 4);
    EXPECT_TRUE(Registry::Invoke(*boss, "Say", "hi"));
    EXPECT_EQ(boss->Heard, (std::vector<std::string>{"hi"}));

    // A missing method, an unknown class and a node without the component are each answered with
    // false.
    EXPECT_FALSE(Registry::Invoke(*node, "Mover", "Fly"));
    EXPECT_FALSE(Registry::Invoke(*node, "Nope", "Grow"));
    EXPECT_FALSE(Registry::Invoke(*world.CreateNode("Empty"), "Mover", "Grow"));
    EXPECT_TRUE(Registry::HasMethod(*boss, "Hit"));
    EXPECT_FALSE(Registry::HasMethod(*mover, "Hit"));
}

TEST_F(ContentTest, InvokeOnNodeCallsEveryComponentWithTheMethod) {
    Node* node = world.CreateNode("N");
    auto* a = node->AddComponent<Body>();
    node->AddComponent<Mover>();
    auto* b = node->AddComponent<Boss>();
    // Body declares Say and Boss inherits it, while Mover has no such method, hence 2 out of three
    // components.
    EXPECT_EQ(Registry::InvokeOnNode(*node, "Say", "x"), 2);
    EXPECT_EQ(a->Heard.size(), 1u);
    EXPECT_EQ(b->Heard.size(), 1u);
    EXPECT_EQ(Registry::InvokeOnNode(*node, "Missing"), 0);
    // A component being destroyed is skipped.
    world.Destroy(a);
    EXPECT_EQ(Registry::InvokeOnNode(*node, "Say", "y"), 1);
}

TEST_F(ContentTest, MethodCallFieldInvokesItsTargetInTheCopy) {
    Node* house = Instantiate("Rooms/House");
    auto* body = house->Find("Arm")->GetComponent<Body>();
    EXPECT_TRUE(house->GetComponent<Mover>()->OnTap.Invoke());
    EXPECT_EQ(body->Heard, (std::vector<std::string>{"hello"}));
    // The node goes at once here, without a tick, so body must not be used after this line. OnTap
    // finds its target gone and returns false.
    world.DestroyImmediate(house->Find("Arm"));
    EXPECT_FALSE(house->GetComponent<Mover>()->OnTap.Invoke());
}

TEST_F(ContentTest, RegistryKnowsClassesAndRejectsNameClashes) {
    EXPECT_EQ(Registry::Find("Mover"), Registry::Find(typeid(Mover)));
    // Registering the same class again has to be harmless, because SetUp does it before every
    // test.
    EXPECT_EQ(PLAYHOUSE_REGISTER_COMPONENT(Mover), Registry::Find("Mover"));  // again: no-op
    struct Other : ComponentT<Other> {};
    // A name already taken by another type yields null.
    EXPECT_EQ(Registry::Add<Other>("Mover"), nullptr);
    auto made = Registry::Create("Body");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<Body*>(made.get()), nullptr);
    EXPECT_EQ(Registry::Create("Nope"), nullptr);
}

}  // namespace

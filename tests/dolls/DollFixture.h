/*
 * Builds the headless world the doll tests run in and makes dolls for it in code. TestDollModel
 * turns a list of skin names into skeleton JSON and parses it, so tests can look for a part by the
 * picture it shows. SetUp clears shared state, points storage at a temporary folder, registers the
 * component types and only then creates the world, its services and the manager; TearDown takes
 * them down with the world after its services. MakeDoll can be called after that, and time passes
 * only when a test ticks the world.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "core/SingletonRegistry.h"
#include "dolls/CombineSpine.h"
#include "dolls/DollComponents.h"
#include "dolls/DollController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/AnimatorComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SkeletonData.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/Routines.h"
#include "engine/tween/Tweens.h"
#include "props/PropComponents.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "room/ItemData.h"
#include "room/RoomComponents.h"
#include "sdk/FirebaseManager.h"
#include "services/EventRecorder.h"
#include "services/LocalRemoteConfig.h"
#include "core/UserData.h"

// A doll model for tests: one slot per part, and a skin for every name in `skins`
// (each showing a picture named after itself in its part's slot); every body animation.
inline std::shared_ptr<const engine::SkeletonData> TestDollModel(const std::vector<std::string>& skins) {
    using Json = nlohmann::ordered_json;
    // An ordered JSON type keeps keys in the order they are inserted, so slots, skins and
    // animations stay in the order written here.
    Json j;
    j["name"] = "TestDoll";
    j["bones"] = Json::array({Json{{"name", "root"}}, Json{{"name", "arm_R"}, {"parent", "root"}},
                              Json{{"name", "arm_L"}, {"parent", "root"}}});
    Json slots = Json::array();
    // Each slot names an attachment equal to its own name, and the skins below use that same name.
    // A slot therefore shows whatever picture the current skin supplies for it.
    for (const char* slot : {"body", "clothes", "hair", "face", "eyes", "mouth", "hat", "hand"})
        slots.push_back(Json{{"name", slot}, {"bone", "root"}, {"attachment", slot}});
    j["slots"] = slots;
    // Sorts a skin name into a slot by its prefix; bases such as "Female" match none and go to
    // "body". All face families start with "Facial", so a love face and its Wow mouth share the
    // "face" slot, and nothing goes to "mouth".
    auto slotOf = [](const std::string& name) -> std::string {
        if (name.rfind("Facial", 0) == 0) return "face";
        if (name.rfind("Hair", 0) == 0) return "hair";
        if (name.rfind("Clothes", 0) == 0) return "clothes";
        if (name.rfind("Eyes", 0) == 0) return "eyes";
        if (name.rfind("Head", 0) == 0) return "hat";
        if (name.rfind("Hand-R", 0) == 0) return "hand";
        return "body";
    };
    Json skinJson = Json::object();
    for (const auto& name : skins) {
        const std::string slot = slotOf(name);
        // Skin, slot and attachment are the three levels of the skin table. The sprite path
        // repeats the full skin name so that a merged skin can be traced back to its parts.
        skinJson[name][slot][slot] = Json{{"sprite", "Pictures/" + name}, {"width", 1}, {"height", 1}};
    }
    j["skins"] = skinJson;
    Json anims = Json::object();
    // These are the names the hand tests expect to see played. Each lasts half a second and has
    // one key on the right arm, since the tests compare names and not poses.
    for (const char* a : {"idle", "Lift-R", "Lift-L", "Lift3", "Lift4", "Lift-R2", "Lift-L2", "Sit", "Sit-R1",
                          "Sit-L1", "Sit3", "Sit4", "Sit2", "Sit-R2", "Sit-L2"})
        anims[a] = Json{{"duration", 0.5},
                        {"bones", {{"arm_R", {{"rotate", Json::array({Json{{"time", 0}, {"angle", 10}}})}}}}}};
    j["animations"] = anims;
    std::string error;
    // A parse failure is reported with its text and an empty model is returned. EXPECT is used
    // because a gtest ASSERT can't return from a function that has a result.
    auto data = engine::SkeletonData::FromJson(j, &error);
    EXPECT_TRUE(data) << error;
    return std::make_shared<const engine::SkeletonData>(data ? std::move(*data) : engine::SkeletonData{});
}

// A headless world with a games manager, a camera controller in the room view, stored
// settings in a temporary folder, and dolls made in code: a DollController on the root, its
// hands, and the body model with its CombineSpine on a child.
class DollFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, so that nothing built below picks up a singleton left by an earlier test.
        SingletonRegistry::ResetAllForTests();
        // The folder and settings must be in place before anything reads or saves, otherwise a
        // test could use stored data from outside its temporary folder.
        engine::DataFolder::SetCurrent(_temp.Path());
        engine::Settings::Install(std::make_unique<engine::Settings>(_temp.Path()));
        // Component types are registered before the first node is made, because nodes are given
        // components from here on.
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterAnimationComponents();
        RegisterRoomComponents();
        RegisterDollComponents();
        RegisterPropComponents();
        services::EventRecorder::Analytics().Clear();
        world = std::make_unique<engine::World>();
        // The services keep to one world and take it by reference, so it has to exist before them.
        physics = std::make_unique<engine::Physics2D>(*world);
        calls = std::make_unique<engine::DelayedCalls>(*world);
        routines = std::make_unique<engine::Routines>(*world);
        tweens = std::make_unique<engine::tween::Tweens>(*world);
        engine::Node* camNode = world->CreateNode("MainCamera");
        cameraController = camNode->AddComponent<CameraController>();
        cameraController->IsOnGameplay = true;
        manager = GamesManager::Instance();
    }
    // Analytics events wait until the analytics service is ready: start it and let it get ready.
    void StartAnalytics() {
        // Waits at most three frames for readiness. The ASSERT ends this helper only, so a calling
        // test goes on after a failure unless it checks for one.
        analytics = std::make_unique<services::LocalRemoteConfig>(*world);
        PellimarSDK::FirebaseManager::Instance();
        for (int i = 0; i < 3 && !PellimarSDK::FirebaseManager::IsReady(); ++i) world->Tick();
        ASSERT_TRUE(PellimarSDK::FirebaseManager::IsReady());
    }
    void TearDown() override {
        // The services refer to the world, so they go before it. Settings and singletons are
        // dropped last, while the world's nodes may still need them as they are destroyed.
        analytics.reset();
        tweens.reset();
        routines.reset();
        calls.reset();
        physics.reset();
        world.reset();
        engine::Settings::Install(nullptr);
        SingletonRegistry::ResetAllForTests();
    }

    // Every skin name the tests below ask for.
    static std::vector<std::string> AllSkins() {
        std::vector<std::string> s = {"Female", "Male", "Female1", "Clothes Default/Clothes_01",
                                      "Hair/Hair00/HairDefault_01a", "Hair/Hair00/HairDefault_01b",
                                      "Hair/Hair00/HairDefault_01c", "Hair/Hair00/HairDefault_01d",
                                      "Facial Expressions/Lips/Lips_None", "Facial Expressions/Love/Love",
                                      "Facial Expressions/Sleep/Sleep"};
        // Ids 0 to 9 give two-digit names, 00 to 09. A test that wants a missing skin picks a
        // higher id, such as hat 42.
        for (int i = 0; i <= 9; ++i) {
            const std::string n = "0" + std::to_string(i);
            for (const char* f : {"Lips/Lips_", "Wow/Wow_", "Wink/Wink_", "Cry/Cry_"})
                s.push_back(std::string("Facial Expressions/") + f + n);
            s.push_back("Eyes/Eye_" + n);
            s.push_back("Head/Head" + n);
            s.push_back("Hand-R/Hand-R" + n);
            s.push_back("Clothes/Set_" + n);
        }
        for (int hair : {2, 12, 38, 79, 81}) {
            const std::string n = CombineSpine::NumberText(hair);
            // All four letters are made for every style, "d" included. When hair 12 falls back to
            // "a", the cause is therefore the naming rule and not a skin absent from this model.
            for (const char* l : {"a", "b", "c", "d"}) s.push_back("Hair/Hair" + n + "/Hair" + n + l);
        }
        s.push_back("Clothes/Set_100");
        return s;
    }

    DollController* MakeDoll(const std::string& name = "Doll", engine::Vec3 pos = {0, 0, -1}) {
        // Built for the first doll and shared by later ones in the same test; gtest creates a new
        // fixture object for each test.
        if (!model) model = TestDollModel(AllSkins());
        engine::Node* n = world->CreateNode(name);
        n->SetTag("Doll");
        n->SetPosition(pos);
        auto* rb = n->AddComponent<engine::Rigidbody2D>();
        rb->SetIsKinematic(true);
        engine::Node* right = world->CreateNode("RightHand", n);
        engine::Node* left = world->CreateNode("LeftHand", n);
        engine::Node* body = world->CreateNode("Model", n);
        auto* anim = body->AddComponent<engine::SkeletonAnimation>();
        anim->SetSkeletonData(model);
        auto* combine = body->AddComponent<CombineSpine>();
        // These ids choose the skins used when clothes or hair are 0: Clothes_01 and
        // HairDefault_01.
        combine->IdClothesDefault = 1;
        combine->IdHairDefault = 1;
        auto* doll = n->AddComponent<DollController>();
        doll->IsDrag = true;
        // The left hand comes first in this call, although the right node is created first.
        // Swapping them would put items under the wrong hand.
        doll->SetHands(left, right);
        // The combiner sits on the child node and is handed its doll explicitly, since lip colours
        // and face resets go between the two.
        combine->SetDoll(doll);
        return doll;
    }
    // Runs n world steps of the default length; 50 of them are about 0.83 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick();
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlasts everything
    // that may still write to it.
    TempFolder _temp;
    std::shared_ptr<const engine::SkeletonData> model;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Physics2D> physics;
    std::unique_ptr<engine::DelayedCalls> calls;
    std::unique_ptr<engine::Routines> routines;
    std::unique_ptr<engine::tween::Tweens> tweens;
    std::unique_ptr<services::LocalRemoteConfig> analytics;
    // A plain pointer to a component owned by its node; it is invalid once the world is gone.
    CameraController* cameraController = nullptr;
    GamesManager* manager = nullptr;
};

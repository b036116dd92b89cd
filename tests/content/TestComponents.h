/*
 * Supplies the components, value types and fixture that the content tests share. Mover, Body and
 * Boss each list their fields and methods in a static Describe, and registration makes these known
 * to templates and to calls by name. The fixture registers everything, then points Resources at
 * the fixture folder, and gives each test a World of its own.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/MethodCall.h"
#include "engine/content/Registry.h"
#include "engine/content/Resources.h"
#include "engine/content/TemplateRef.h"
#include "engine/scene/World.h"

namespace content_test {

using namespace engine;

enum class Kind { NONE = 0, DOLL = 1, TABLE = 2 };

// A resource handle made by a resolver, as a sprite would be.
struct Picture {
    std::string File;
    // The value of gPictureLoads when this handle was filled, counted from 1; 0 means it was never
    // resolved.
    int Loads = 0;
};

// Mover and Body hold references to each other, so one of them has to be declared ahead.
class Body;

// A plain value nested in a component's list. It is described like a component, so a reference
// inside it can be wired as well.
struct Spot {
    Vec2 Pos;
    Ref<Node> Anchor;
    static void Describe(StructBuilder<Spot>& s) { s.Field("Pos", &Spot::Pos).Field("Anchor", &Spot::Anchor); }
};

class Mover : public ComponentT<Mover> {
public:
    int Level = 0;
    float Speed = 1;
    bool IsDrag = false;
    std::string Label;
    Vec2 Offset;
    Vec3 Target;
    Color Tint;
    Kind Type = Kind::NONE;
    std::vector<Kind> Kinds;
    std::vector<int> Steps;
    std::vector<bool> Flags;
    std::vector<Ref<Node>> Points;
    std::vector<Spot> Spots;
    MethodCall OnTap;
    Picture Pic;
    TemplateRef Effect;
    // What Awake saw: references must be wired before the copy goes live.
    bool AwakeSawCenter = false;
    // Neither this nor AwakeSawCenter is listed in Describe, so a template cannot set them; they
    // record only what happened at run time.
    int Awakes = 0;

    Node* Center() const { return _center.Get(); }
    Body* BodyRef() const { return _body.Get(); }
    void SetCenter(Node* n) { _center = n; }
    void Awake() override {
        ++Awakes;
        // Records the reference as it is at this moment; wiring it after Awake would leave the
        // flag false.
        AwakeSawCenter = static_cast<bool>(_center);
    }

    // The strings are the keys used in templates and need not match the member: Pic is read from
    // "Picture". Being a member function, Describe can also name the private _center and _body.
    static void Describe(ClassBuilder<Mover>& c) {
        c.Field("Level", &Mover::Level)
            .Field("Speed", &Mover::Speed)
            .Field("IsDrag", &Mover::IsDrag)
            .Field("Label", &Mover::Label)
            .Field("Offset", &Mover::Offset)
            .Field("Target", &Mover::Target)
            .Field("Tint", &Mover::Tint)
            .Field("Type", &Mover::Type)
            .Field("Kinds", &Mover::Kinds)
            .Field("Steps", &Mover::Steps)
            .Field("Flags", &Mover::Flags)
            .Field("_center", &Mover::_center)
            .Field("_body", &Mover::_body)
            .Field("Points", &Mover::Points)
            .Field("Spots", &Mover::Spots)
            .Field("OnTap", &Mover::OnTap)
            .Field("Picture", &Mover::Pic)
            .Field("Effect", &Mover::Effect)
            .Method("Grow", &Mover::Grow);
    }
    void Grow(int by) { Level += by; }

private:
    Ref<Node> _center;
    Ref<Body> _body;
};

class Body : public ComponentT<Body> {
public:
    int Hp = 1;
    Ref<Mover> Owner;
    std::vector<std::string> Heard;
    void Hit() { --Hp; }
    void Say(const std::string& text) { Heard.push_back(text); }
    static void Describe(ClassBuilder<Body>& c) {
        c.Field("Hp", &Body::Hp).Field("Owner", &Body::Owner).Method("Hit", &Body::Hit).Method("Say", &Body::Say);
    }
};

class Boss : public ComponentT<Boss, Body> {
public:
    int Rage = 0;
    void Roar() { Rage += 10; }
    static void Describe(ClassBuilder<Boss>& c) {
        // Base<Body>() brings in Hp, Owner, Hit and Say. Without it Boss would offer only Rage and
        // Roar by name.
        c.Base<Body>().Field("Rage", &Boss::Rage).Method("Roar", &Boss::Roar);
    }
};

// Declared inline so that all test files including this header share one counter.
inline int gPictureLoads = 0;

// Runs before every test, so each registration in it must stand being repeated.
inline void RegisterTestComponents() {
    PLAYHOUSE_REGISTER_COMPONENT(Mover);
    PLAYHOUSE_REGISTER_COMPONENT(Body);
    PLAYHOUSE_REGISTER_COMPONENT(Boss);
    Registry::AddEnum<Kind>("Kind", {{"NONE", Kind::NONE}, {"DOLL", Kind::DOLL}, {"TABLE", Kind::TABLE}});
    Registry::AddStruct<Spot>("Spot");
    Registry::SetResourceResolver<Picture>(
        "Picture", [](const std::string& path, Picture& out, std::string& error) {
            // With an error_code the check does not throw. A refused path comes back empty from
            // AssetPath, which is no regular file either, so it ends in the same error.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(Resources::AssetPath(path), ec)) {
                error = "no such file";
                return false;
            }
            out.File = path;
            out.Loads = ++gPictureLoads;
            return true;
        });
}

// Every test starts from the fixture content folder with an empty cache.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        Resources::SetContentRoot(PLAYHOUSE_FIXTURES_DIR "/content");
    }
    // Also covers tests that chose another root themselves.
    void TearDown() override { Resources::SetContentRoot(PLAYHOUSE_CONTENT_DIR); }
    // gtest constructs a new fixture object for each test, so no nodes carry over.
    World world;
};

}  // namespace content_test

/*
 * Lets a test build castle items from their templates, ask which song is playing and which toasts
 * are up, and decide how an ad ends. SetUp registers the component types and sets the content root
 * before Make can instantiate anything. The two PropUnlock hooks are shared by the whole program,
 * so they are cleared at both ends of a test.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicSource.h"
#include "engine/content/Instantiate.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/UiComponents.h"
#include "engine/scene/StateDump.h"
#include "engine/ui/Canvas.h"
#include "props/PropFixture.h"
#include "props/PropUnlock.h"
#include "ui/AudioManager.h"
#include "ui/ToastService.h"
#include "ui/WidgetComponents.h"

// The prop fixture over the shipped content (the castles' own item templates, skeletons and
// songs), with a silent audio device and the audio manager, and an ad way whose answer the
// test gives.
class MusicPropsFixture : public PropFixture {
protected:
    void SetUp() override {
        PropFixture::SetUp();
        engine::RegisterPhysicsComponents();
        engine::RegisterUiComponents();
        RegisterWidgetComponents();
        engine::Resources::SetContentRoot(PLAYHOUSE_CONTENT_DIR);
        engine::Resources::ClearCache();
        device = std::make_unique<engine::AudioDevice>();
        device->Open(true);
        audio = world->CreateNode("AudioManager")->AddComponent<AudioManager>();
        engine::Node* canvas = world->CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>();
        toasts = ToastService::Instance();
        toasts->SetOverlay(canvas->CreateChild("Overlay"));
        world->Tick(1.0f / 60);
        PropUnlock::ShowUnlockItem.Clear();
        PropUnlock::ShowRewarded.Clear();
    }
    void TearDown() override {
        PropUnlock::ShowUnlockItem.Clear();
        PropUnlock::ShowRewarded.Clear();
        PropFixture::TearDown();
        // Released after the base teardown, so the device is still there for audio code that runs
        // during it.
        device.reset();
    }
    // An item of a castle made from its template ("DataInRoom/DataRoom04/Piano"), first frame run.
    template <class T> T* Make(const std::string& path) {
        // A bad path or a missing component fails the test and gives null, so callers check the
        // result. T is looked for on the root first, then among its children. The camera is set
        // after the first frame and only if the root has an Item.
        engine::Node* n = engine::Instantiate(path);
        EXPECT_TRUE(n) << path;
        if (!n) return nullptr;
        world->Tick(1.0f / 60);
        T* c = n->GetComponent<T>();
        if (!c) c = n->GetComponentInChildren<T>(true);
        EXPECT_TRUE(c) << path;
        if (auto* item = n->GetComponent<Item>()) item->cam = camera;
        return c;
    }
    // Both ad ways answer with `watched`.
    void AdsAnswer(bool watched) {
        // The answer comes inside the call that shows the ad, so no frame is needed before
        // checking the outcome.
        PropUnlock::ShowUnlockItem.Set([watched](PropUnlock::Done done) { done(watched); });
        PropUnlock::ShowRewarded.Set([watched](PropUnlock::Done done) { done(watched); });
    }
    std::string Music() const { return audio->BgMusic()->ClipName(); }
    bool Toasted(const std::string& text) const {
        const nlohmann::ordered_json state = engine::StateDump::Collect();
        // The whole text has to match; a part of it is not enough.
        for (const auto& t : state["toasts"])
            if (t == text) return true;
        return false;
    }
    void Press(Item& item) { item.OnPointerDown(PointerAt(item.GetNode().Position())); }
    // The component gives the position and the handler gets the press and the release; Press above
    // sends only the press.
    void Tap(engine::Component& c, engine::IPointerHandler& h) {
        const engine::PointerEvent e = PointerAt(c.GetNode().Position());
        h.OnPointerDown(e);
        h.OnPointerUp(e);
    }

    std::unique_ptr<engine::AudioDevice> device;
    AudioManager* audio = nullptr;
    ToastService* toasts = nullptr;
};

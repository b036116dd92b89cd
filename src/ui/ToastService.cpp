/*
 * Turns a message into a toast node under the overlay, at a limited rate. ShowToast checks the
 * time window, finds a parent and a template, creates the node and starts its Toast. The window is
 * set after a success, so a request that failed for lack of a canvas or template does not block
 * the next one.
 */
#include "ui/ToastService.h"

#include <spdlog/spdlog.h>

#include "engine/content/Instantiate.h"
#include "engine/content/Registry.h"
#include "engine/scene/StateDump.h"
#include "engine/ui/Canvas.h"
#include "ui/Toast.h"

namespace {
constexpr const char* DUMP_MEMBER = "toasts";
}

void ToastService::Describe(engine::ClassBuilder<ToastService>& c) {
    c.Field("_toast", &ToastService::_toast).Field("_overlay", &ToastService::_overlay);
}

void ToastService::Awake() {
    Singleton::Awake();
    // The world is looked up when the dump is taken, not at registration; without a world the
    // array is empty.
    engine::StateDump::Register(DUMP_MEMBER, [] {
        auto texts = nlohmann::ordered_json::array();
        if (engine::World* world = engine::World::Current())
            for (Toast* toast : world->FindObjectsOfType<Toast>()) texts.push_back(toast->Message());
        return texts;
    });
}

void ToastService::OnDestroy() {
    Singleton::OnDestroy();
    // The member stays registered while an instance still exists, so it goes with the last one.
    if (!Exists()) engine::StateDump::Unregister(DUMP_MEMBER);
}

bool ToastService::AllowToast() const {
    // A toast shown at 10.0 s blocks until 10.6 s, and 10.6 itself is allowed again. The initial
    // -1 lets the first toast through.
    return engine::World::Get().Clock().RealTime >= _blockedUntil;
}

engine::Node* ToastService::Overlay() const {
    if (engine::Node* overlay = _overlay.Get()) return overlay;
    for (engine::Canvas* canvas : engine::Canvas::All())
        if (canvas->Mode() == engine::Canvas::RenderMode::ScreenSpaceOverlay && canvas->IsSortingRoot())
            return &canvas->GetNode();
    return nullptr;
}

bool ToastService::ShowToast(std::string_view message) {
    if (!AllowToast()) {
        spdlog::debug("toast \"{}\" dropped: another one was just shown", message);
        return false;
    }
    engine::Node* overlay = Overlay();
    auto blueprint = _toast.Get();
    if (!overlay || !blueprint) {
        spdlog::warn("toast \"{}\" dropped: {}", message, overlay ? "no toast template" : "no canvas to show it on");
        return false;
    }
    engine::Node* node = engine::Instantiate(*blueprint, overlay);
    Toast* toast = node ? node->GetComponent<Toast>() : nullptr;
    if (!toast) {
        spdlog::warn("toast \"{}\" dropped: template '{}' has no Toast", message, _toast.Path());
        // Without a Toast component nothing would remove this node later, so it is destroyed here.
        if (node) engine::World::Get().DestroyImmediate(node);
        return false;
    }
    // The position must be set before ShowToast, which reads the current y to work out where the
    // rise ends.
    node->SetLocalPosition({0, 0, 0});
    toast->ShowToast(std::string(message), RISE, SECONDS);
    node->SetAsFirstSibling();
    _blockedUntil = engine::World::Get().Clock().RealTime + BLOCK_SECONDS;
    return true;
}

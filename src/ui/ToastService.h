#pragma once
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "engine/content/TemplateRef.h"

namespace engine {
template <class T> class ClassBuilder;
}

// The toast path of the interface manager: at most one toast per 0.6 s of real time (a
// request inside that window is dropped), made from the toast template under the overlay,
// behind its siblings, rising 300 units over 2 s. UIManager hands it its overlay and
// forwards UIManager::ShowToast here. The live toast texts are dumped under "toasts".
class ToastService : public Singleton<ToastService> {
public:
    static constexpr const char* DEFAULT_TEMPLATE = "Prefabs/UI/Toast";
    static constexpr double BLOCK_SECONDS = 0.6;
    static constexpr float RISE = 300;
    static constexpr float SECONDS = 2;

    // True when shown; false when dropped (too soon, no overlay, no template).
    bool ShowToast(std::string_view message);
    bool AllowToast() const;

    // Parent of the toasts; without one the first screen-space canvas is used.
    void SetOverlay(engine::Node* overlay) { _overlay = overlay; }
    void SetToastTemplate(std::string path) { _toast = engine::TemplateRef(std::move(path)); }

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<ToastService>& c);

private:
    engine::Node* Overlay() const;

    engine::TemplateRef _toast{DEFAULT_TEMPLATE};
    engine::Ref<engine::Node> _overlay;
    double _blockedUntil = -1;  // real time at which toasts are allowed again
};

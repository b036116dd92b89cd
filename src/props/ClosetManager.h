#pragma once
#include "engine/ui/Graphic.h"  // before Button.h, which holds a Ref to it
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "props/PropController.h"

// The wardrobe: its button opens the draw-dress screen through the games manager's
// DrawDress request. A hint hand points at it once a doll has been dressed up, until the
// wardrobe is first used ("clickCloset").
//
// Without a handler for DrawDress (no gameplay screen to open it from) a press does
// nothing at all: the hand stays and the wardrobe is not counted as used.
class ClosetManager : public engine::ComponentT<ClosetManager, PropController> {
public:
    void Start() override;
    void OnEnable() override;
    // The button's click: the draw-dress screen, when someone can open it.
    void OnClickCloset();
    // Stores "clickCloset" = 1.
    void SetDataClick();
    void SetActiveHand(bool isActive);
    void SetActiveHand() { SetActiveHand(true); }
    void DisActiveHand() { SetActiveHand(false); }
    bool IsHandShown() const;
    void SetParts(engine::Button* button, engine::Node* hand) {
        _btnCloset = button;
        _hand = hand;
    }
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_btnCloset", &ClosetManager::_btnCloset)
            .Field("_hand", &ClosetManager::_hand)
            .Field("CanvasCloset", &ClosetManager::CanvasCloset)
            .Method("OnClickCloset", &ClosetManager::OnClickCloset)
            .Method("SetActiveHand", std::function<void(ClosetManager&, const std::string&)>(
                                         [](ClosetManager& c, const std::string& on) { c.SetActiveHand(on != "0" && on != "false"); }))
            .Method("DisActiveHand", &ClosetManager::DisActiveHand);
    }

    engine::Ref<engine::Canvas> CanvasCloset;

private:
    engine::Ref<engine::Button> _btnCloset;
    engine::Ref<engine::Node> _hand;
    int _clickListener = 0;  // the button listener added on the first frame; 0 = none yet
};

#pragma once
#include <vector>

#include "engine/time/Routines.h"
#include "props/PropController.h"

// The big birthday cake with candles. On its first frame the flames light one after
// another; each tap (while no flame is changing) puts them out one by one, the next lights
// them again. A change cut short (the cake hidden or disabled) finishes at once, so the
// flames show what the cake says and the cake can be tapped again.
class BigCakeBirthday : public engine::ComponentT<BigCakeBirthday, PropController> {
public:
    static constexpr float FLAME_SECONDS = 0.05f;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEvent& e) override;

    bool IsAllowClick() const { return _isAllowClick; }
    // Flames lit now.
    int LitCount() const;
    void SetFires(std::vector<engine::Ref<engine::Node>> fires) { _fires = std::move(fires); }

    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>().Field("_fires", &BigCakeBirthday::_fires);
    }

private:
    void Change(bool light);
    engine::Routine SetFlames(bool light);
    // Ends a change in progress: every flame as the change would leave it, clicks allowed.
    void FinishChange();

    std::vector<engine::Ref<engine::Node>> _fires;  // the flames, in lighting order
    bool _isActive = false;      // true: the flames are out (the next tap lights them)
    bool _isAllowClick = true;   // false only while a change runs
    bool _changing = false;      // a change runs; it leaves every flame at _target
    bool _target = true;
    engine::RoutineHandle _routine;
};

#pragma once
#include <vector>

#include "engine/render/Animator.h"
#include "props/DispensedFood.h"
#include "props/PropController.h"

// Base of the machines that hand out food (flour bag, ice-cream machine, candy jar).
//
// Set-up (InitData, on the machine's first frame, when the room's list is complete): the
// room's items are scanned in order and each food item of the machine's kind joins its list,
// at most FoodStock::SLOTS of them; a room with more of that food than the machine has slots
// is set up no further (nothing is restored). Then each listed item is shown when its own
// slot is out (Restore).
//
// Dispensing (the machine's animation event, Dispense): the animator stops; at the stock's
// limit the toast of the limit shows and nothing changes; else the first listed item that is
// hidden comes out (none hidden: nothing happens, no message), is presented where the
// machine puts it and its slot is counted out.
class FoodDispenser : public engine::ComponentT<FoodDispenser, PropController> {
public:
    void Start() override;
    void InitData();
    enum class Outcome { DISPENSED, AT_LIMIT, NONE_LEFT };
    Outcome Dispense();
    void DisableAnimator();
    // Starts the machine's animation (whose event dispenses): false when it already runs.
    bool StartAnimator(bool trigger);
    bool IsAnimatorRunning() const;

    const std::vector<engine::Ref<DispensedFood>>& Foods() const { return _listFood; }
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>().Field("_animator", &FoodDispenser::_animator);
    }

protected:
    // Whether `food` is of this machine's kind.
    virtual bool Takes(const DispensedFood& food) const { (void)food; return false; }
    virtual const FoodStock& Stock() const { return FoodStock::Flour(); }
    // Shows the listed items whose slot is out; the flour bag also hides the others.
    virtual void Restore();
    // Puts the item that just came out where the machine hands it over.
    virtual void Present(DispensedFood& food) { (void)food; }
    engine::Animator* Anim() const;
    // Moves `food` to the world position of `at` (keeping its depth); nothing without `at`.
    static void MoveTo(DispensedFood& food, const engine::Node* at);

    engine::Ref<engine::Animator> _animator;
    std::vector<engine::Ref<DispensedFood>> _listFood;  // list element i is slot i
};

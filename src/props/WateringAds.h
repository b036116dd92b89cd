#pragma once
#include "dolls/ItemDataController.h"
#include "room/ItemStateCompanion.h"

// The watering can that is unlocked by a rewarded ad ("isOpenWartering"). Locked, it wears
// the ad badge and a press asks for the ad (ignored while a popup shows); unlocked, it is
// picked up like any holdable.
class WateringAds : public engine::ComponentT<WateringAds, ItemDataController>, public ItemStateCompanion {
public:
    static constexpr const char* EVENT_UNLOCK = "Click_Watering";

    static bool IsUnlocked();

    void Start() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<ItemDataController>().Field("_icAds", &WateringAds::_icAds);
    }

private:
    void ShowBadge(bool isShown);

    engine::Ref<engine::Node> _icAds;
};

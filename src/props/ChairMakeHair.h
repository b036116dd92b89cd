#pragma once
#include "dolls/DollController.h"
#include "props/HubListener.h"
#include "room/Item.h"
#include "room/ItemStateCompanion.h"


// The salon chair: a doll seated on it is restyled with the style the hair machine sends.
//
// While a restyle runs the doll is blocked (combs and the pointer leave it alone). The
// restyle ends by itself after RESTYLE_SECONDS, or when the chair is disabled or destroyed;
// either way the doll it was working on is unblocked, so no doll stays blocked for good.
class ChairMakeHair : public engine::ComponentT<ChairMakeHair, Item>, public ItemStateCompanion {
public:
    static constexpr float RESTYLE_SECONDS = 0.75f;
    static constexpr const char* NO_DOLL_TOAST = "Please put your doll on the salon chair";
    // Hair ids of the machine's six styles.
    static constexpr int HAIR_IDS[] = {83, 11, 2, 4, 45, 74};
    static constexpr int DEFAULT_HAIR = 2;

    // The hair id of style `index`; DEFAULT_HAIR for an index outside the table.
    static int GetIdHair(int index);

    // Restyles the first doll among the chair's children with style `index`; without a doll
    // only the toast shows. A restyle already running on this chair starts over.
    void MakeHair(int index);
    // The first doll among the chair's children, or null.
    DollController* DollOnChair() const;
    bool IsRestyling() const { return _restyle != 0; }
    DollController* RestyledDoll() const { return _doll.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<Item>().Method("MakeHair", &ChairMakeHair::MakeHair);
    }

private:
    // Cancels the running restyle and unblocks its doll.
    void StopRestyle();
    void FinishRestyle(int index);

    HubListener _onMakeHair{EventManager::EVENT_TYPE::MAKE_HAIR};
    engine::Ref<DollController> _doll;  // blocked by this chair while _restyle runs
    int _restyle = 0;                   // the restyle's delayed call; 0 = none running
};

#pragma once
#include <string>

#include "props/PropController.h"

// The party record player: each tap (on release) switches its music object (the dancing
// notes and the party song, which takes the room's music while it is on). `_isMusicOn` is
// what it starts with; the castle authors it off or on with the music object to match.
class VinylBirthday : public engine::ComponentT<VinylBirthday, PropController> {
public:
    void Start() override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void Toggle();
    bool IsMusicOn() const { return _isMusicOn; }
    void DumpState(nlohmann::ordered_json& out) const override { out["playing"] = _isMusicOn; }

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_music", &VinylBirthday::_music)
            .Field("_isMusicOn", &VinylBirthday::_isMusicOn)
            .Field("_song", &VinylBirthday::_song);
    }

private:
    engine::Ref<engine::Node> _music;
    bool _isMusicOn = true;
    std::string _song = "PARTY";  // clip name of the party song
};

#pragma once
#include <vector>

#include "ui/Popup.h"

namespace engine {
template <class T> class ClassBuilder;
}

// The invitation to the next castle: shows the next castle's picture; "go" saves the room
// and opens that castle from the map, "stay" closes. Rooms 5 and 8 lead back to castle 0
// (castle 6, behind its ad, is never offered).
class NextCastlePopup : public engine::ComponentT<NextCastlePopup, Popup> {
public:
    static constexpr int CASTLE_COUNT = 9;

    // The castle to go to, chosen by InitData.
    static int NextIndexRoom() { return _nextIndexRoom; }
    // The castle offered after `roomIndex`.
    static int NextCastleAfter(int roomIndex);

    void Open() override;
    void InitData();
    void OnCLickStay();
    void OnClickLetGo();
    void OnBackKey() override { OnCLickStay(); }

    static void Describe(engine::ClassBuilder<NextCastlePopup>& c);

private:
    std::vector<engine::Ref<engine::Node>> _listCastle;
    engine::Ref<engine::Node> _frameButton;
    static inline int _nextIndexRoom = 0;
};

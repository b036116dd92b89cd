#pragma once
#include "engine/scene/Component.h"

namespace engine {
template <class T> class ClassBuilder;
class SkeletonAnimation;
struct PointerEvent;
}  // namespace engine
class SelectRoomData;

// One castle of the map: a tap plays its opening, counts and reports the visit and opens
// its room behind a loading screen. Castle 6 asks for a rewarded ad until it is unlocked.
class RoomData : public engine::ComponentT<RoomData>, public engine::IPointerHandler {
public:
    static constexpr int LOCKED_CASTLE = 6;
    static constexpr float OPEN_SECONDS = 0.6f;
    static constexpr float OPEN_SCALE = 1.12f;
    static constexpr const char* NO_ADS = "No Ads Available!";

    int idRoom = 0;

    void OnClickRoom();
    void ActiveAnim();
    void SelecRoom();
    void ShowLogFirebase();
    bool IsLocked() const;
    bool IsOpening() const { return _isOpening; }
    engine::SkeletonAnimation* Skeleton() const;

    void OnPointerUp(const engine::PointerEvent& e) override;

    static void Describe(engine::ClassBuilder<RoomData>& c);

private:
    engine::Ref<SelectRoomData> _selectRoomData;
    engine::Ref<engine::SkeletonAnimation> _skeleton;
    bool _isOpening = false;  // the opening plays; it ends in SelecRoom, once
};

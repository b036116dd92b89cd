#pragma once
#include <array>
#include <functional>

#include "engine/scene/Signal.h"

// The salon's and the bath's small static hub: the hair machine asks the salon chairs for a
// style, a chair asks the machine to play, a bubble bath bottle asks its tub to foam.
//
// Listeners come and go with their components through HubListener (one connection per
// listener, undone when it is disabled or destroyed); raising an event nobody listens to
// does nothing.
class EventManager {
public:
    enum class EVENT_TYPE { MAKE_HAIR = 0, BUBBLE_BATH = 1, PLAY_MACHINE_HAIR = 2, ON_PLAY_SOUND_BATH = 3 };
    static constexpr int COUNT_EVENT = 4;
    // The value of an event raised without one (a bubble bath poured into no tub in
    // particular reaches every tub).
    static constexpr int NO_VALUE = -1;

    // BUBBLE_BATH, PLAY_MACHINE_HAIR and ON_PLAY_SOUND_BATH; MAKE_HAIR needs a style and
    // is not raised without one.
    static void EmitEvent(EVENT_TYPE type);
    // MAKE_HAIR with the chosen style index; BUBBLE_BATH with the id of the tub item the
    // bubble bath went into. Other types take no value and are not raised.
    static void EmitEvent(EVENT_TYPE type, int value);

    // For HubListener: a connection id (never 0), and its removal.
    static int Connect(EVENT_TYPE type, std::function<void(int)> fn);
    static void Disconnect(EVENT_TYPE type, int id);
    // Live listeners of an event (automation and tests).
    static int ListenerCount(EVENT_TYPE type);

private:
    static engine::Signal<int>* SignalOf(EVENT_TYPE type);
    static inline std::array<engine::Signal<int>, COUNT_EVENT> _events;
    // Connections made and not yet undone, per event (a signal keeps undone slots until its
    // next emission, so its own size is no count).
    static inline std::array<int, COUNT_EVENT> _listeners{};
};

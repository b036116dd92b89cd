/*
 * Gathers presses as bits until BeginFrame publishes them for one frame; repeated presses before
 * that merge into one.
 */
#include "engine/input/KeyInput.h"

namespace engine {

namespace {
uint32_t Bit(KeyInput::Key key) { return 1u << static_cast<uint32_t>(key); }
}  // namespace

void KeyInput::Press(Key key) { _queued |= Bit(key); }

bool KeyInput::WasPressed(Key key) { return (_thisFrame & Bit(key)) != 0; }

void KeyInput::BeginFrame() {
    _thisFrame = _queued;
    _queued = 0;
}

}  // namespace engine

/*
 * Builds each recorder on first use, registers its dump member and hands out the same object
 * afterwards, so Record calls from anywhere in the process reach one log per service.
 */
#include "services/EventRecorder.h"

#include "engine/scene/StateDump.h"

namespace services {

EventRecorder::EventRecorder(const char* fileName, const char* label, const char* dumpMember)
    : _log(fileName, label), _dumpMember(dumpMember) {}

EventRecorder* EventRecorder::Create(const char* fileName, const char* label, const char* dumpMember) {
    auto* recorder = new EventRecorder(fileName, label, dumpMember);
    recorder->RegisterDump();
    return recorder;
}

EventRecorder& EventRecorder::Analytics() {
    static EventRecorder* recorder = Create(ANALYTICS_FILE, "Analytics recorder", ANALYTICS_MEMBER);
    return *recorder;
}

EventRecorder& EventRecorder::Attribution() {
    static EventRecorder* recorder = Create(ATTRIBUTION_FILE, "Attribution recorder", ATTRIBUTION_MEMBER);
    return *recorder;
}

void EventRecorder::RegisterDumps() {
    Analytics().RegisterDump();
    Attribution().RegisterDump();
}

void EventRecorder::RegisterDump() const {
    // The lambda holds a bare this, which stays valid because Create hands out a recorder that is
    // not freed.
    engine::StateDump::Register(_dumpMember, [this] { return Log().Dump(); });
}

}  // namespace services

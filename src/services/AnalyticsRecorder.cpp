#include "services/AnalyticsRecorder.h"

#include "engine/scene/StateDump.h"

namespace services {

AnalyticsRecorder::AnalyticsRecorder() : _log(FILE_NAME, "Analytics recorder") {}

AnalyticsRecorder& AnalyticsRecorder::Instance() {
    static AnalyticsRecorder* recorder = [] {
        auto* r = new AnalyticsRecorder();  // lives for the process: dump producers may run at exit
        return r;
    }();
    static bool registered = (RegisterDump(), true);
    (void)registered;
    return *recorder;
}

void AnalyticsRecorder::RegisterDump() {
    engine::StateDump::Register(DUMP_MEMBER, [] { return Instance().Log().Dump(); });
}

}  // namespace services

#include "services/AttributionRecorder.h"

#include "engine/scene/StateDump.h"

namespace services {

AttributionRecorder::AttributionRecorder() : _log(FILE_NAME, "Attribution recorder") {}

AttributionRecorder& AttributionRecorder::Instance() {
    static AttributionRecorder* recorder = [] {
        auto* r = new AttributionRecorder();  // lives for the process: dump producers may run at exit
        return r;
    }();
    static bool registered = (RegisterDump(), true);
    (void)registered;
    return *recorder;
}

void AttributionRecorder::RegisterDump() {
    engine::StateDump::Register(DUMP_MEMBER, [] { return Instance().Log().Dump(); });
}

}  // namespace services

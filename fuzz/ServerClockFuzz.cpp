// The server clock's state file "CirrantTime.dat" as the device may hold it: any bytes load a
// clock (a bad file the device's time), on a device clock that stands still; saving it and
// loading again gives the same clock, which reads a date inside the calendar.
#include <cstdint>
#include <span>

#include "backend/accounts/CirrantTime.h"
#include "support/BackendFuzzing.h"
#include "support/FuzzSupport.h"

namespace {

bool operator==(const town::CirrantTime::State& a, const town::CirrantTime::State& b) {
    return a.lastServerTime == b.lastServerTime &&
           a.relativeLastServerUpdateTime == b.relativeLastServerUpdateTime &&
           a.deviceSystemBootTime == b.deviceSystemBootTime &&
           a.deviceSystemTimeDiff == b.deviceSystemTimeDiff && a.utcOffset == b.utcOffset;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::CirrantTime;
    using town::fuzz::Check;
    town::fuzz::BackendFuzzing::Start();
    // The clock as at start-up, so that no input meets what an earlier one left.
    CirrantTime::RestoreState({});
    town::fuzz::WriteScratch("data/Cirrant/CirrantTime.dat", std::span(data, size));
    CirrantTime::Load();
    const CirrantTime::State loaded = CirrantTime::SaveState();
    const int64_t adjusted = CirrantTime::AdjustedServerTime();
    CirrantTime::ServerAdjustedDateTime();
    CirrantTime::Save();
    Check(CirrantTime::Load(), "a saved clock does not load");
    Check(CirrantTime::SaveState() == loaded, "a saved clock loads to another state");
    Check(CirrantTime::AdjustedServerTime() == adjusted, "a saved clock reads another time");
    return 0;
}

// The frame-time statistics of a session: a component of its own scene object, kept while the
// game runs with statistics tracking on.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace town {

class Session;

// Sorts every rendered frame's duration into seven buckets and, every
// KXSettings::StatisticsTrackingInterval seconds, reports each bucket's count to the session's
// analytics recorder and counts afresh. Frames go on counting while paused; only the reports
// wait.
class KXStatisticsTracker : public platform::Component {
  public:
    static constexpr const char* OBJECT_NAME = "statisticsTracker";
    static constexpr int32_t BUCKET_COUNT = 7;

    // The bucket bounds in milliseconds and zeroed counts.
    KXStatisticsTracker();

    // The session whose analytics recorder receives the reports (not owned).
    void TheSession(Session* value) { session = value; }
    Session* TheSession() const { return session; }

    // While set, reports are skipped.
    bool Paused = false;

    // Writes "Tracking Framerate statistics" and starts the reports: the first at once.
    void Start() override;
    // Counts the last frame in its bucket.
    void Update() override;
    void OnApplicationPause(bool paused) override { Paused = paused; }

    // The bucket of a frame of ms milliseconds: -1 (logged) when none fits.
    int32_t Count(int32_t ms);
    // lowRanges[i] + "to" + highRanges[i].
    const std::string& BucketName(int32_t bucket) const { return names[bucket]; }
    const std::array<int32_t, BUCKET_COUNT>& FrameRateBuckets() const { return frameRateBuckets; }

  private:
    // Reports and clears the counts unless paused, then waits the interval, read afresh.
    platform::Routine ReportEveryInterval();
    void Report();

    std::array<int32_t, BUCKET_COUNT> frameRateBuckets{};
    std::array<int32_t, BUCKET_COUNT> lowRanges{0, 30, 50, 75, 100, 150, 200};
    std::array<int32_t, BUCKET_COUNT> highRanges{30, 50, 75, 100, 150, 200, 99999999};
    // Made once, so a report allocates nothing.
    std::array<std::string, BUCKET_COUNT> names;
    Session* session = nullptr;
};

}  // namespace town

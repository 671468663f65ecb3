/*
 * Keeps one process-wide report function behind a mutex and falls back to stderr while none is
 * installed.
 */
#include "app/peer/PeerReporter.h"

#include <cstdio>
#include <mutex>

namespace town::peer {

namespace {

std::mutex& ReporterMutex() {
    static std::mutex mutex;
    return mutex;
}

PeerReporter::Report& Installed() {
    static PeerReporter::Report report;
    return report;
}

}  // namespace

void PeerReporter::Install(Report report) {
    std::lock_guard lock(ReporterMutex());
    Installed() = std::move(report);
}

void PeerReporter::Problem(const std::string& message) {
    Report report;
    {
        // Only the copy is made under the lock; a reporter that called Install or Problem itself
        // would otherwise deadlock.
        std::lock_guard lock(ReporterMutex());
        report = Installed();
    }
    if (report)
        report(message);
    else
        std::fprintf(stderr, "backend peer: %s\n", message.c_str());
}

}  // namespace town::peer

/*
 * Passes the host's registry installation on to the log dump sender.
 */
#include "backend/BackendServices.h"

#include "backend/core/LogDumpSender.h"

namespace town {

void InstallBackendRegistries() { LogDumpSender::Install(); }

}  // namespace town

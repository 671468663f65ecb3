/*
 * Gives SessionTimer its period and its job: each tick asks the session to check its pending
 * transactions.
 */
#include "services/store/KXTransactionMonitor.h"

#include "backend/core/CirrantDebug.h"

namespace town {

void KXTransactionMonitor::Start() {
    CirrantDebug::Log("KXTransactionMonitor - Starting");
    Arm(INTERVAL_MS, [](SessionSyncService& session) {
        CirrantDebug::Log("KXTransactionMonitor - processing");
        session.CheckPendingTransactions();
    });
}

void KXTransactionMonitor::Stop() {
    CirrantDebug::Log("KXTransactionMonitor - Stoping");
    // Qualified, because a plain Stop() would call this method again without end.
    SessionTimer::Stop();
}

}  // namespace town

// The callback of a log dump's upload: a confirmed save deletes the dump file.
#pragma once

#include "backend/transport/CirrantDelegate.h"
#include "foundation/MVUtils.h"

namespace town {

class MVUtils::SendLogDumpDelegate : public CirrantDelegate {
  public:
    // Deletes the dump file when success is true and error is null; then, in every case, calls
    // the context's ContextResponder with the context when one is set.
    void OnSavingSessionData(bool success, const std::shared_ptr<CirrantError>& error,
                             const std::shared_ptr<CirrantDictionary>& data,
                             const std::shared_ptr<CirrantContext>& context) override;
};

}  // namespace town

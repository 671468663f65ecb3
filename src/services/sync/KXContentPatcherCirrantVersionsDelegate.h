// The content patcher's callback object: turns the library's content-version reports into the
// patcher's events.
#pragma once

#include <memory>
#include <mutex>

#include "backend/transport/CirrantDelegate.h"
#include "services/sync/KXContentPatcher.h"

namespace town {

// The link to the patcher is read on the main thread as reports arrive and cut from the save
// timer's thread when a new patcher replaces this one, so it is guarded.
class KXContentPatcher::CirrantVersionsDelegate
    : public CirrantDelegate,
      public std::enable_shared_from_this<CirrantVersionsDelegate> {
  public:
    explicit CirrantVersionsDelegate(std::shared_ptr<KXContentPatcher> patcher);
    std::string ToString() const override { return "KXContentPatcher.CirrantVersionsDelegate"; }

    // Progress reports (data present) and reports after the link is cut are ignored.
    void OnFileVersionsUpdated(CirrantState state, const ErrorPtr& error,
                               const std::shared_ptr<CirrantObjectBase>& data) override;

    // The patcher; null once the check has ended or the link was cut.
    std::shared_ptr<KXContentPatcher> Patcher() const;
    // Cuts the link: later reports reach nobody.
    void Unlink();

  private:
    mutable std::mutex lock_;
    std::shared_ptr<KXContentPatcher> patcher;
};

}  // namespace town

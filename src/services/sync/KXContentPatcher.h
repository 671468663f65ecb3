// One content-manifest check of the backend library, told to the session as three text events.
#pragma once

#include <memory>
#include <string>

#include "gui/toolkit/EventDispatcher.h"

namespace town {

// A patcher serves one check: made, subscribed, LoadManifest once, then "patchingNecessary"
// followed by "patchingDone", or one of "patchingNotNecessary" and "patchingDone" alone. Its
// callback object stays registered with the library from the patcher's making until the final
// report, and keeps the patcher alive until then, so the final report is told even after the
// session dropped the patcher.
class KXContentPatcher : public EventDispatcher<const std::string&> {
  public:
    class CirrantVersionsDelegate;

    static constexpr const char* PATCHING_DONE_EVENT = "patchingDone";
    static constexpr const char* PATCHING_NECESSARY_EVENT = "patchingNecessary";
    static constexpr const char* PATCHING_NOT_NECESSARY_EVENT = "patchingNotNecessary";

    // Makes a patcher and registers its callback object with the library. The library keeps
    // one callback object per class, so one that an earlier patcher left registered would take
    // this check's reports: it is unlinked from its patcher and unregistered first. A listener
    // given here is subscribed before the registration, as the library may report on the main
    // thread while the save timer's thread still makes the patcher.
    static std::shared_ptr<KXContentPatcher> Create(const ListenerType& listener = ListenerType());

    // Starts the check; checkForUpdates also downloads the changed files. With bypass_patching
    // it fires "patchingNotNecessary" before it returns and sends nothing.
    void LoadManifest(bool checkForUpdates);
    // Unregisters the callback object and drops it.
    void RemoveDelegate();

    // Registered with the library while the check runs; null once it has ended.
    std::shared_ptr<CirrantVersionsDelegate> cirrant_delegate;

  private:
    struct Token {};

  public:
    // Only Create makes one (the token is private): the callback object needs the shared
    // patcher.
    explicit KXContentPatcher(Token) {}
};

}  // namespace town

/*
 * Turns requests for bars over world objects into calls on KXUIBuilder. Install comes first: it
 * registers the bar types and puts this service in the registry. Each Make method then unpacks its
 * request into the builder's arguments and returns the bar it gets.
 */
#include "gui/screens/ScreenWorldBars.h"

#include <vector>

#include "foundation/ServiceRegistry.h"
#include "gui/screens/KXGUINamebar.h"
#include "gui/screens/KXGUITimebar.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

namespace {

// The request's residents as the builder reads them, without a copy: none reads as no list.
const std::vector<int32_t>& DidsOf(const std::shared_ptr<std::vector<int32_t>>& dids) {
    // Static because the function returns a reference: a local list would be gone by the time the
    // builder reads it.
    static const std::vector<int32_t> kNone;
    return dids ? *dids : kNone;
}

}  // namespace

void ScreenWorldBars::Install() {
    // The types go in before the service, so a bar asked of the service finds them registered. A
    // name already registered is skipped, so a repeat leaves the types as they are.
    RegisterScreenType<KXGUITimebar>("KXGUITimebar");
    RegisterScreenType<KXGUINamebar>("KXGUINamebar");
    ServiceRegistry<WorldBarService>::Install(std::make_unique<ScreenWorldBars>());
}

std::shared_ptr<WorldBar> ScreenWorldBars::MakeTimebar(Session& session,
                                                       const WorldBar::TimebarRequest& request) {
    return KXUIBuilder::MakeAndAddTimebar(
        &session, request.parent, request.ownerDid, request.description, request.completeTime,
        request.totalTime, request.duration, request.rushCost, request.onRush, request.hPosition,
        request.onFinish, DidsOf(request.pTaskCharacterDIDs), request.pTaskCharacterClicked,
        request.onWatchAd);
}

std::shared_ptr<WorldBar> ScreenWorldBars::MakeNamebar(Session& session,
                                                       const WorldBar::NamebarRequest& request) {
    return KXUIBuilder::MakeAndAddNamebar(&session, request.parent, request.name, request.hPosition,
                                          request.onFinish, DidsOf(request.pTaskCharacterDIDs),
                                          request.pTaskCharacterClicked);
}

}  // namespace town

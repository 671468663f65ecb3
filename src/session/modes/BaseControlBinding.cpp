#include "session/modes/BaseControlBinding.h"

#include <memory>
#include <utility>

#include "foundation/Exception.h"
#include "session/Session.h"
#include "world/simulation/Simulated.h"

namespace town {

std::string BaseControlBinding::DecorateSessionActionId(uint32_t /*ownerDid*/) const {
    return "SubHud_" + targetSessionActionToken;
}

IControlBinding::SessionAction BaseControlBinding::WhileAlive(Simulated& object,
                                                              SessionAction click) {
    // An object not owned by a handle (a bare test object) cannot be watched; its click runs.
    std::weak_ptr<Simulated> watched = object.weak_from_this();
    const bool owned = !watched.expired();
    return [watched = std::move(watched), owned, click = std::move(click)](Session& session) {
        // Held for the press: one that takes the object out of the world (and with it the
        // control set holding this control) still finishes first.
        const std::shared_ptr<Simulated> alive = watched.lock();
        if (owned && !alive) return;
        click(session);
    };
}

void BaseControlBinding::RunPostedCallback(Session& session, const std::string& key) {
    const Value posted = session.CheckAsyncRequest(key);
    if (posted.IsNull()) return;
    const std::shared_ptr<SessionAction> callback = posted.AsObject<SessionAction>();
    if (!callback)
        throw InvalidCastException("Unable to cast the value of type '" +
                                   std::string(posted.KindName()) + "' posted under \"" + key +
                                   "\" to an action on the session.");
    session.AddAsyncResponse(key, posted, false);
    if (*callback) (*callback)(session);
}

}  // namespace town

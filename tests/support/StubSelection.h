// The play modes' selection service with buttons a test makes itself; a maker left empty is the
// play modes' own.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "session/modes/ModeSelection.h"

namespace town::test {

// Each override looks at its own maker on every call and falls back to ModeSelection when that
// maker is empty. A test may thus replace one button and keep the rest, or set and clear a maker
// midway.
class StubSelection : public ModeSelection {
  public:
    using ModeSelection::ModeSelection;

    std::function<ControlPtr(Simulated&, bool enabled, std::string error)> stash;
    std::function<ControlPtr(Simulated&, bool enabled, std::string error)> sell;
    std::function<ControlPtr()> accept;
    std::function<ControlPtr(Simulated&, bool enabled, Simulation* world)> rotate;
    std::function<ControlPtr()> reject;

    ControlPtr StashControl(Simulated& toStash, bool enabled, std::string error) override {
        // The choice hangs on the maker being set, not on its result: a null control from it is
        // returned as it is. Only one branch runs, so error is moved once.
        return stash ? stash(toStash, enabled, std::move(error))
                     : ModeSelection::StashControl(toStash, enabled, std::move(error));
    }
    ControlPtr SellControl(Simulated& toSell, bool enabled, std::string error) override {
        return sell ? sell(toSell, enabled, std::move(error))
                    : ModeSelection::SellControl(toSell, enabled, std::move(error));
    }
    ControlPtr AcceptPlacementControl() override {
        // Takes no building, so a maker that needs one must capture it.
        return accept ? accept() : ModeSelection::AcceptPlacementControl();
    }
    ControlPtr RotateControl(Simulated& toRotate, bool enabled, Simulation* world) override {
        return rotate ? rotate(toRotate, enabled, world)
                      : ModeSelection::RotateControl(toRotate, enabled, world);
    }
    ControlPtr RejectControl() override {
        return reject ? reject() : ModeSelection::RejectControl();
    }
};

}  // namespace town::test

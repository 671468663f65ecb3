// A widget that pulses: it hands out its pulser.
#pragma once

namespace town {

class DeferredPulser;

class IPulsable {
  public:
    virtual ~IPulsable() = default;
    // None while the widget has no pulser.
    virtual DeferredPulser* Pulser() = 0;
};

}  // namespace town

// The failure raised by an operation or content variant that the game does not support.
#pragma once

#include <memory>

#include "foundation/Exception.h"

namespace town {

class NotImplementedException : public Exception {
  public:
    using Exception::Exception;
    const char* TypeName() const override { return "NotImplementedException"; }
    std::shared_ptr<const Exception> Clone() const override {
        return std::make_shared<NotImplementedException>(*this);
    }
};

}  // namespace town

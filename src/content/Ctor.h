// The constructor interface a Factory holds: makes a new product, with or without a given id.
#pragma once

#include <memory>

#include "gamestate/Identity.h"

namespace town {

template <class T>
class Ctor {
  public:
    virtual ~Ctor() = default;

    // A new product.
    virtual std::shared_ptr<T> Create() = 0;
    // A new product under the given identity.
    virtual std::shared_ptr<T> Create(const Identity& id) = 0;
};

}  // namespace town

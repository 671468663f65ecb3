#include "backend/core/Cirrant.h"

#include <atomic>

namespace town {

namespace {

std::atomic<bool> initialized{false};

}  // namespace

bool Cirrant::IsInitialized() { return initialized.load(); }

void Cirrant::SetInitialized(bool value) { initialized.store(value); }

}  // namespace town

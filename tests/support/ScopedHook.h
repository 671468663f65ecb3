// Replaces a process-wide hook until the end of the scope, so that a failing test leaves the
// installed one in place for the tests after it.
#pragma once

#include <utility>

namespace town::test {

template <typename Hook>
class ScopedHook {
  public:
    ScopedHook(Hook& hook, Hook replacement) : hook_(hook), saved_(hook) {
        hook_ = std::move(replacement);
    }
    ~ScopedHook() { hook_ = std::move(saved_); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

    // The hook that was installed before.
    const Hook& Saved() const { return saved_; }

  private:
    Hook& hook_;
    Hook saved_;
};

}  // namespace town::test

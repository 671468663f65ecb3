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
    // Keeps the installed hook, for a test that replaces it step by step.
    explicit ScopedHook(Hook& hook) : hook_(hook), saved_(hook) {}
    ~ScopedHook() { hook_ = std::move(saved_); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

    // Puts the kept hook back before the end of the scope.
    void Restore() { hook_ = saved_; }

    // The hook that was installed before.
    const Hook& Saved() const { return saved_; }

  private:
    Hook& hook_;
    Hook saved_;
};

}  // namespace town::test

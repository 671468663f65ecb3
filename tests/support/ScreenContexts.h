// Empties the screen builder's contexts after a test whose screens went with its engine.
#pragma once

#include "gui/screens/KXUIBuilder.h"

namespace town::test {

// Sessions of the prepared start-up make no contexts of their own, so their modes count screens
// into whatever context is on top. The screens of a test go with its engine; the counts that
// stayed would make a later session's first change release screens that are no longer there.
inline void ForgetScreenContexts() {
    for (auto context = KXUIBuilder::PushNewScreenContext(); context; context = context->next)
        context->layers = 0;
}

}  // namespace town::test

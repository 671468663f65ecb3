// A sprite display prototype with named states, for tests that read what a world object shows.
#pragma once

#include <initializer_list>
#include <memory>

#include "foundation/Dictionary.h"
#include "foundation/Value.h"
#include "presentation/IDisplayController.h"
#include "presentation/MVAnimatedSprite.h"
#include "presentation/SpriteAnimationModel.h"

namespace town::test {

// Each state drawn with material "Materials/plain"; the picture's foot at its pivot.
inline Value StateSprite(std::initializer_list<const char*> states, float width = 10,
                         float height = 20) {
    auto sprite = std::make_shared<MVAnimatedSprite>(
        platform::Vector2(0, -height / 2), width, height, std::make_shared<SpriteAnimationModel>());
    for (const char* state : states) {
        DictPtr entry = Dictionary::Create();
        entry->Set("name", state);
        entry->Set("material", "Materials/plain");
        sprite->AddDisplayState(entry);
    }
    return Value::FromObject(std::shared_ptr<IDisplayController>(sprite));
}

}  // namespace town::test

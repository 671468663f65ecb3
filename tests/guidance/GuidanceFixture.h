// A game with its session-action manager over the test world, borrowed by a session, with
// steps built from JSON and small screens whose elements carry guidance ids.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/ZN2DRectangle.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/TapButton.h"
#include "guidance/SessionActionFactory.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionTracker.h"
#include "platform/engine/SceneObject.h"
#include "quests/ConstantCondition.h"
#include "session/Session.h"
#include "world/simulation/SimulationFixture.h"

namespace town::test {

class GuidanceFixture : public SimulationFixture {
  protected:
    using Status = SessionActionTracker::StatusCode;

    void SetUp() override {
        SimulationFixture::SetUp();
        // The fixture owns the game and the world; the session only borrows them.
        game_.simulation = std::shared_ptr<Simulation>(world_.get(), [](Simulation*) {});
        game_.sessionActionManager = std::make_shared<SessionActionManager>();
        session_.SetTheGame(std::shared_ptr<Game>(&game_, [](Game*) {}));
    }
    void TearDown() override {
        for (const auto& object : objects_) platform::SceneObject::DestroyImmediate(object.get());
        objects_.clear();
        session_.SetTheGame(nullptr);
        game_.sessionActionManager.reset();
        game_.simulation.reset();
        SimulationFixture::TearDown();
    }

    // The step of the JSON with id 0 and an always true start; null for what the factory
    // cannot build.
    static SessionActionDefinitionPtr Step(const std::string& json, uint32_t id = 0) {
        return SessionActionFactory::Create(Json::Parse(json).AsDictionary(),
                                            std::make_shared<ConstantCondition>(0, true), 0, id);
    }
    static std::shared_ptr<SessionActionTracker> Run(const SessionActionDefinitionPtr& step) {
        return std::make_shared<SessionActionTracker>(step);
    }
    SessionActionManager& Manager() { return *game_.sessionActionManager; }

    // A root object carrying a T (a screen or a plain element), destroyed with the fixture.
    template <class T>
    std::shared_ptr<T> Root(const std::string& name) {
        auto object = platform::SceneObject::Create(name);
        objects_.push_back(object);
        return object->AddComponent<T>();
    }
    // A child of the parent carrying a T, tagged with the guidance id when one is given.
    template <class T>
    static std::shared_ptr<T> Child(KXGUIElement& parent, const std::string& name,
                                    const std::string& sessionActionId = "") {
        auto object = platform::SceneObject::Create(name);
        object->SetParent(parent.sceneObject(), false);
        if constexpr (std::is_same_v<T, KXGUIButton>) {
            object->AddComponent<ZN2DRectangle>();
            object->AddComponent<TapButton>();
        }
        auto element = object->AddComponent<T>();
        if (!sessionActionId.empty()) element->SetSessionActionId(sessionActionId);
        return element;
    }

    // What a step on a GUI element meets in its tests: a tap on a button below the element, the
    // element deactivated, its screen put into the screen cache, or two of them with or
    // without a guidance frame between.
    enum class ElementEvent { None, Tap, Deactivate, Cache, DeactivateThenTap, TapThenDeactivate };
    void Meet(ElementEvent event, KXGUIScreen& screen, KXGUIElement& element, KXGUIButton& button) {
        switch (event) {
            case ElementEvent::None:
                break;
            case ElementEvent::Tap:
                button.MockClick();
                break;
            case ElementEvent::Deactivate:
                element.SetActive(false);
                break;
            case ElementEvent::Cache:
                screen.OnPutIntoCache.FireEvent();
                break;
            case ElementEvent::DeactivateThenTap:
                element.SetActive(false);
                Manager().OnUpdate(game_);
                button.MockClick();
                break;
            case ElementEvent::TapThenDeactivate:
                button.MockClick();
                element.SetActive(false);
                break;
        }
    }

    std::vector<std::shared_ptr<platform::SceneObject>> objects_;
};

}  // namespace town::test

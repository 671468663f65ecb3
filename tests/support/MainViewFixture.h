// An engine test with the GUI main view on a 1280 x 720 screen, and components made under it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gui/toolkit/GUIMainView.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "support/EngineFixture.h"

namespace town::test {

class MainViewFixture : public EngineFixture {
  protected:
    void SetUp() override {
        platform::Screen::SetResolution(1280, 720);
        view_ = GUIMainView::GetInstance();
        RunFrames(1);
    }
    void TearDown() override {
        platform::Screen::Reset();
        GUIView::ResetResolutionFactor();
        EngineFixture::TearDown();
    }
    // A component of type T on a new object under the main view, set up before it wakes.
    template <class T>
    std::shared_ptr<T> MakeUnderView(const std::string& name,
                                     const std::function<void(T&)>& setUp = nullptr) {
        auto object = platform::SceneObject::Create(name);
        object->SetActive(false);
        object->SetParent(view_->sceneObject(), false);
        auto component = object->AddComponent<T>();
        if (setUp) setUp(*component);
        object->SetActive(true);
        return component;
    }

    GUIMainView* view_ = nullptr;
};

}  // namespace town::test

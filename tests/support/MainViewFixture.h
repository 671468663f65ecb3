// An engine test with the GUI main view on a 1280 x 720 screen, and components made under it;
// ContentViewFixture reads the shipped content folder.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gui/toolkit/GUIMainView.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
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

// The main view over the repository's content folder, with the loaded resources forgotten
// before and after each test.
class ContentViewFixture : public MainViewFixture {
  protected:
    void SetUp() override {
        platform::Folders::Reset();
        platform::Folders::SetContentFolder(std::string(TOWN_SOURCE_DIR) + "/content");
        platform::Resources::Clear();
        MainViewFixture::SetUp();
    }
    void TearDown() override {
        MainViewFixture::TearDown();
        platform::Resources::Clear();
        platform::Folders::Reset();
    }
};

}  // namespace town::test

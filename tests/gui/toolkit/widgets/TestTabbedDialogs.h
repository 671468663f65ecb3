// Test subclasses of the abstract tabbed dialogs: categories given by the test, and a build
// routine that records each start and finish of a tab's build.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/ScrollRegion.h"
#include "gui/toolkit/atlas/SpriteCoordinates.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIScrollListElement.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "gui/toolkit/widgets/KXGUITabbedDialog.h"
#include "gui/toolkit/widgets/KXGUITabbedScrollableDialog.h"
#include "gui/toolkit/widgets/KXTabCategory.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town::test {

struct TestCategory : KXTabCategory {
    int32_t microEventDid = -1;
    bool microEventOnly = false;

    TestCategory(std::string n, std::string tex = "", int32_t did = -1, bool only = false)
        : microEventDid(did), microEventOnly(only) {
        SetLabel("Label " + n);
        SetName(std::move(n));
        SetType(std::string("test"));
        SetTexture(std::move(tex));
    }
    int32_t MicroEventDID() const override { return microEventDid; }
    bool MicroEventOnly() const override { return microEventOnly; }
};

// What the build routines did, in order.
struct BuildLog {
    std::vector<std::string> started;
    std::vector<std::string> finished;
};

// The container of a tab, made under `parent` on first use and kept in the dialog's map.
template <class Map>
std::shared_ptr<KXGUIElement> TabContainer(Map& contents, const std::string& tabName,
                                           KXGUIElement* parent) {
    auto& container = contents[tabName];
    if (!container) {
        container = KXGUIElement::Create(parent);
        container->sceneObject()->SetName(tabName);
    }
    return container;
}

class TestTabbedDialog : public KXGUITabbedDialog {
  public:
    std::vector<std::shared_ptr<KXTabCategory>> given;
    BuildLog builds;

    void LoadCategories(Session*) override {
        categories.clear();
        for (const auto& category : given) categories[category->Name().value_or("")] = category;
    }
    // Fills over one frame.
    platform::Routine BuildTabRoutine(std::string tabName) override {
        builds.started.push_back(tabName);
        currentTab = TabContainer(tabContents, tabName, this);
        currentTab->SetActive(true);
        co_await platform::WaitForFrame{};
        mustWaitForInfoToLoad = false;
        builds.finished.push_back(tabName);
    }

    static void Register() {
        if (!platform::ComponentRegistry::Find("TestTabbedDialog"))
            platform::ComponentRegistry::Register<TestTabbedDialog>("TestTabbedDialog")
                .Inherit<KXGUIElement>();
    }
};

// A store-like list: per tab a number of slots, each showing the tab's category texture on a
// square sprite; the slot actions fill one frame after the build starts.
class TestTabbedScrollableDialog : public KXGUITabbedScrollableDialog {
  public:
    std::vector<std::shared_ptr<KXTabCategory>> given;
    std::map<std::string, int32_t> slotCounts;
    // GUI units; the slot sprite is as many pixels times 100.
    platform::Vector2 slotSize{1.0f, 1.0f};
    int32_t slotsMade = 0;
    BuildLog builds;

    void LoadCategories(Session*) override {
        categories.clear();
        for (const auto& category : given) categories[category->Name().value_or("")] = category;
    }
    platform::Rect CalculateTabContentsSize(const std::string& tabName) override {
        return CalculateScrollRegionSize(slotCounts[tabName]);
    }
    platform::Vector2 GetSlotSize() override { return slotSize; }
    SlotPtr MakeSlot() override {
        ++slotsMade;
        auto object = platform::SceneObject::Create("slot");
        object->SetActive(false);
        object->SetLayer(sceneObject()->layer());
        auto sprite = object->AddComponent<ZNAtlasSprite>();
        sprite->size = slotSize * 100.0f;
        return object->AddComponent<KXGUIScrollListElement>();
    }
    platform::Routine BuildTabRoutine(std::string tabName) override {
        builds.started.push_back(tabName);
        currentTab = TabContainer(tabContents, tabName, region->Marker());
        currentTab->tform()->SetLocalPosition(platform::Vector3());
        currentTab->SetActive(true);
        co_await platform::WaitForFrame{};
        const std::string texture = categories[tabName]->Texture().value_or("");
        KXGUIElement* container = currentTab.get();
        const int32_t count = slotCounts[tabName];
        for (int32_t i = 0; i < count; ++i) {
            region->SetupSlotActions().push_back(
                [container, tabName, texture, i](KXGUIScrollListElement* slot) {
                    slot->sceneObject()->SetName(tabName + "_" + std::to_string(i));
                    slot->SetParent(container);
                    slot->SetActive(true);
                    auto sprite = slot->sceneObject()->GetComponent<ZNAtlasSprite>();
                    sprite->sprite = sprite->LoadSpriteFromAtlas(texture, 0);
                    sprite->Load();
                });
        }
        PostLoadRegionContentInfo(count);
        builds.finished.push_back(tabName);
    }

    // Under the parent: a 640 x 440 "window" at (-3.2, 2.2) holding the tab bar along its top
    // and a horizontal scroll region of regionSize pixels below it; the bar opens the first tab
    // once the region is ready. Categories and slot counts are the caller's, then SetManagers.
    static std::shared_ptr<TestTabbedScrollableDialog> Make(platform::SceneObject* parent,
                                                            platform::Vector2 regionSize) {
        auto child = [](platform::SceneObject* under, const std::string& name,
                        platform::Vector3 local) {
            auto object = platform::SceneObject::Create(name);
            object->SetParent(under, false);
            object->SetLayer(under->layer());
            object->transform().SetLocalPosition(local);
            return object;
        };
        auto root = platform::SceneObject::Create("TestStore");
        root->SetActive(false);
        root->SetParent(parent, false);
        root->SetLayer(parent->layer());
        auto dialog = root->AddComponent<TestTabbedScrollableDialog>();
        auto window = child(root.get(), "window", platform::Vector3(-3.2f, 2.2f, 2.0f));
        auto panel = window->AddComponent<ZNAtlasSprite>();
        panel->size = platform::Vector2(640.0f, 440.0f);
        panel->sprite = std::make_shared<Quen::SpriteCoordinates>("panel.png");
        window->AddComponent<KXGUIAtlasImage>();
        auto bar = child(window.get(), "tabbar", platform::Vector3(0.2f, -0.2f, -0.5f))
                       ->AddComponent<KXGUITabBar>();
        bar->onTexture = "tab_active.png";
        bar->offTexture = "tab_inactive.png";
        auto list = child(window.get(), "list", platform::Vector3(0.2f, -1.2f, -0.5f));
        list->AddComponent<ScrollRegion>()->size = regionSize;
        dialog->region = list->AddComponent<KXGUIScrollRegion>();
        bar->scrollRegion = dialog->region;
        root->SetActive(true);
        return dialog;
    }

    static void Register() {
        if (!platform::ComponentRegistry::Find("TestTabbedScrollableDialog"))
            RegisterComponentType<TestTabbedScrollableDialog>("TestTabbedScrollableDialog");
    }
};

}  // namespace town::test

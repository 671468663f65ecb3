// A slotted scrollable dialog for tests: one horizontal row of slots of a set width, each slot a
// new object with a list element; registered for templates as "TestSlottedDialog".
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/toolkit/widgets/KXGUIScrollListElement.h"
#include "gui/toolkit/widgets/KXGUISlottedScrollableDialog.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town::test {

class TestSlottedDialog : public KXGUISlottedScrollableDialog {
  public:
    // GUI units.
    platform::Vector2 slotSize{1.0f, 1.0f};
    int32_t slotsMade = 0;
    int32_t keptSlot = -1;

    static void RegisterTestType() {
        if (platform::ComponentRegistry::Find("TestSlottedDialog")) return;
        RegisterComponentType<TestSlottedDialog>("TestSlottedDialog");
    }

    SlotPtr MakeSlot() override {
        ++slotsMade;
        auto object = platform::SceneObject::Create("slot");
        object->SetActive(false);
        return object->AddComponent<KXGUIScrollListElement>();
    }
    int32_t CheckOffscreenSelectedSlot(int32_t, int32_t) override { return keptSlot; }
    platform::Vector2 GetSlotSize() override { return slotSize; }
    int32_t GetSlotIndex(platform::Vector2 pos) override {
        return static_cast<int32_t>(std::floor(pos.x / slotSize.x));
    }
    platform::Vector3 GetSlotOffset(int32_t index) override {
        return platform::Vector3(static_cast<float>(index) * slotSize.x, 0.0f, 0.0f);
    }

    // Slot actions that name slot i "slot_<i>" (or the id given for it) under the marker.
    void FillSlots(int32_t count) {
        region->ClearSlotActions();
        for (int32_t i = 0; i < count; ++i) {
            region->SetupSlotActions().push_back([this, i](KXGUIScrollListElement* slot) {
                slot->sceneObject()->SetName("slot_" + std::to_string(i));
                slot->SetParent(region->Marker());
                slot->SetActive(true);
            });
        }
    }
};

}  // namespace town::test

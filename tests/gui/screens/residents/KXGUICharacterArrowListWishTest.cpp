// The working-resident strip's wish icons over the demo town: each portrait slot's icon and
// bubble follow the hunger of the resident the slot shows, frame by frame, and a resident still
// walking to the building is skipped.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ResidentTownFixture.h"
#include "gui/screens/KXGUICharacterArrowList.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "platform/engine/Rect.h"
#include "platform/engine/SceneObject.h"

namespace town::test {
namespace {

constexpr int32_t kBread = 101;
constexpr int32_t kApple = 102;

class KXGUICharacterArrowListWishTest : public ResidentTownFixture {
  protected:
    // Three portrait slots, the middle one selected, each with its wish icon and bubble.
    void SetUp() override {
        ResidentTownFixture::SetUp();
        KXGUICharacterArrowList::RegisterComponentType();
        object_ = platform::SceneObject::Create("strip");
        object_->SetActive(false);
        object_->SetParent(GUIMainView::GetInstance()->sceneObject(), false);
        list_ = object_->AddComponent<KXGUICharacterArrowList>();
        for (int n = 1; n <= 3; ++n) {
            const std::string id = std::to_string(n);
            auto image = [this](const std::string& name, float size) {
                auto made = KXGUIAtlasImage::Create(list_.get(), platform::Rect(0, 0, size, size),
                                                    "RecipeIcon.png");
                made->sceneObject()->SetName(name);
                return made;
            };
            list_->m_pAtlasImages.push_back(image("slot_" + id, 64));
            image("wish_image_" + id, 32);
            image("wish_bubble_image_" + id, 40);
        }
        list_->m_nSelectedAtlasImageIndex = 1;
        object_->SetActive(true);
    }
    void TearDown() override {
        list_.reset();
        object_.reset();
        ResidentTownFixture::TearDown();
    }
    std::vector<bool> Icons() const {
        std::vector<bool> shown;
        for (const auto& image : list_->m_pWishImages) shown.push_back(image->Visible());
        return shown;
    }
    std::vector<bool> Bubbles() const {
        std::vector<bool> shown;
        for (const auto& image : list_->m_pWishBubbleImages) shown.push_back(image->Visible());
        return shown;
    }

    platform::SceneObjectPtr object_;
    std::shared_ptr<KXGUICharacterArrowList> list_;
};

TEST_F(KXGUICharacterArrowListWishTest, EachSlotShowsTheWishOfTheResidentItShows) {
    Start(801, "{}", 300);
    Start(802, R"({"source_did":202})", 300, true);  // the baker still walks there
    struct Case {
        const char* name;
        std::optional<int32_t> gardener, baker;
        std::vector<int32_t> ignored;
        std::vector<bool> shown;  // slots top to bottom: before, selected, after
    };
    const Case cases[] = {
        {"nobody wishes", std::nullopt, std::nullopt, {}, {false, false, false}},
        {"the selected one wishes", kBread, std::nullopt, {}, {false, true, false}},
        {"both wish", kBread, kApple, {}, {false, true, true}},
        {"the walking one is skipped", kBread, kApple, {202}, {false, true, false}},
        {"only the walking one wishes", std::nullopt, kApple, {202}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto items = std::make_shared<KXGUIArrowList::ListItems>();
        items->emplace_back(201, "RecipeIcon.png", false);
        items->emplace_back(202, "RecipeIcon.png", false);
        list_->SetData(TheSession(), items, 201, std::make_shared<std::vector<int32_t>>(c.ignored),
                       nullptr, nullptr);
        // The wishes change after the strip was laid out: the next frame shows them.
        Entity(201)->SetHungerResourceId(c.gardener);
        Entity(202)->SetHungerResourceId(c.baker);
        list_->GUIUpdate();
        EXPECT_EQ(Icons(), c.shown);
        EXPECT_EQ(Bubbles(), c.shown);
    }
}

}  // namespace
}  // namespace town::test

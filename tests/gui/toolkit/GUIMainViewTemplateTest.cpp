#include <gtest/gtest.h>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/ZN2DWorld.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "support/ResourceFixture.h"

namespace town::test {
namespace {

class GUIMainViewTemplateTest : public ResourceFixture {};

TEST_F(GUIMainViewTemplateTest, NewMainViewIsACopyOfTheTemplateUnderTheViewsName) {
    WriteResource("Prefabs/GUI/GUIMainView.template", R"({
        "name": "GUIMainView", "layer": 5,
        "components": [
            {"type": "Camera"},
            {"type": "ZN2DWorld"},
            {"type": "GUIMainView", "fields": {"defaultResolution": [1024, 768]}}
        ]})");
    GUIMainView* view = GUIMainView::GetInstance();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->sceneObject()->name(), "__GUIMainView__");
    EXPECT_EQ(view->defaultResolution, platform::Vector2(1024.0f, 768.0f));
    EXPECT_NE(view->_2DWorld(), nullptr);
    EXPECT_EQ(GUIMainView::GetInstance(), view);
}

TEST_F(GUIMainViewTemplateTest, TemplateWithoutAMainViewIsDroppedForTheBuiltOne) {
    WriteResource("Prefabs/GUI/GUIMainView.template",
                  R"({"name": "GUIMainView", "components": [{"type": "ZN2DWorld"}]})");
    GUIMainView* view = GUIMainView::GetInstance();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->sceneObject()->name(), "__GUIMainView__");
    EXPECT_EQ(view->defaultResolution, platform::Vector2(800.0f, 600.0f));
    EXPECT_TRUE(
        logs().Contains(platform::LogLevel::Error, "Prefabs/GUI/GUIMainView has no GUIMainView"));
    EXPECT_EQ(view->sceneObject()->GetComponents<ZN2DWorld>().size(), 1u);
}

}  // namespace
}  // namespace town::test

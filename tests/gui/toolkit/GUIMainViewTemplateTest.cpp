#include <gtest/gtest.h>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/LibraryComponents.h"
#include "gui/toolkit/ZN2DWorld.h"
#include "gui/toolkit/atlas/ZNTextAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/widgets/ToggleButton.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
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

TEST_F(GUIMainViewTemplateTest, WhatTheTemplateLacksIsAddedToItsCopy) {
    WriteResource("Prefabs/GUI/GUIMainView.template",
                  R"({"name": "GUIMainView", "components": [{"type": "ZN2DWorld"}]})");
    GUIMainView* view = GUIMainView::GetInstance();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->sceneObject()->name(), "__GUIMainView__");
    EXPECT_EQ(view->sceneObject()->GetComponents<ZN2DWorld>().size(), 1u);
    ASSERT_NE(view->sceneObject()->GetComponent<platform::Camera>(), nullptr);
    EXPECT_TRUE(view->Cam()->orthographic);
    EXPECT_EQ(view->Cam()->depth, GUIMainView::kCameraDepth);
}

TEST_F(GUIMainViewTemplateTest, ShippedTemplateGivesTheMainViewItsLibrary) {
    platform::Folders::SetContentFolder(std::string(TOWN_SOURCE_DIR) + "/content");
    GUIMainView* view = GUIMainView::GetInstance();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Library(), nullptr);
    EXPECT_EQ(view->Library()->textureAtlases.size(), 6u);
    EXPECT_EQ(view->Library()->fontMaps.size(), 4u);
}

TEST_F(GUIMainViewTemplateTest, TextAndToggleSettingsReadFromATemplate) {
    LibraryComponents::Register();
    WriteResource("Prefabs/GUI/Switch.template", R"({
        "name": "Switch",
        "components": [
            {"type": "ZNTextAtlasSprite", "fields": {"text": "On|Off", "fontIndex": 2,
             "useKerning": true, "size": [40, 20], "atlasIndex": 1}},
            {"type": "ToggleButton", "fields": {"buttonEnabled": false,
             "enabledSprite": {"name": "on"}, "disabledSprite": {"name": "off"}}}
        ]})");
    auto found = platform::Resources::Load<platform::ObjectTemplate>("Prefabs/GUI/Switch");
    ASSERT_NE(found, nullptr);
    platform::SceneObjectPtr copy = platform::Instantiator::Instantiate(found);
    auto text = copy->GetComponent<ZNTextAtlasSprite>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->fontIndex, 2);
    EXPECT_TRUE(text->useKerning);
    EXPECT_EQ(text->atlasIndex, 1);
    EXPECT_EQ(text->size, platform::Vector2(40.0f, 20.0f));
    auto toggle = copy->GetComponent<ToggleButton>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->buttonEnabled);
    EXPECT_EQ(toggle->enabledSprite.name, "on");
    EXPECT_EQ(toggle->disabledSprite.name, "off");
}

}  // namespace
}  // namespace town::test

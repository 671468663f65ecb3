/*
 * All prompts take turns with one widget, found through a weak cache. Spawn registers the run,
 * takes the widget over by naming itself its holder, and then fills and places it. OnUpdate and
 * Destroy touch the widget only while their spawn is still the holder, so an older prompt cannot
 * disturb a newer one.
 */
#include "guidance/TextPromptSpawn.h"

#include "foundation/MVUtils.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "guidance/SessionActionTextPromptTemplate.h"
#include "guidance/SessionActionTracker.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace town {

namespace {

// A bubble tap succeeds the run it was set for while that run goes on; a run that ended, or
// is gone, is left as it is.
KXGUIButton::ClickAction SucceedOnTap(const std::shared_ptr<SessionActionTracker>& parentAction) {
    // The widget outlives single prompts, so its callback must not keep a run alive.
    std::weak_ptr<SessionActionTracker> held = parentAction;
    return [held] {
        if (auto run = SessionActionTracker::Running(held)) run->MarkSucceeded(false);
    };
}

}  // namespace

// Weak, so the cache does not keep the widget alive; once it is destroyed, the next SharedWidget
// call builds a new one.
std::weak_ptr<SessionActionTextPromptTemplate> TextPromptSpawn::cachedTemplate;

std::shared_ptr<SessionActionTextPromptTemplate> TextPromptSpawn::SharedWidget() {
    if (auto shared = cachedTemplate.lock()) return shared;
    SessionActionTextPromptTemplate::RegisterComponentType();
    std::shared_ptr<KXGUIElement> made = KXGUI::InstantiateTemplate(kTemplatePath);
    auto widget = std::dynamic_pointer_cast<SessionActionTextPromptTemplate>(made);
    if (!widget) {
        MVUtils::ErrorLog(Value(std::string("No text prompt widget in ") + kTemplatePath));
        // The template gave an element of another kind. Its scene object is destroyed here, as
        // nobody else would take it away.
        if (made && made->sceneObject()) platform::SceneObject::Destroy(made->sceneObject());
        return nullptr;
    }
    cachedTemplate = widget;
    return widget;
}

std::shared_ptr<TextPromptSpawn> TextPromptSpawn::Spawn(
    Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
    const std::shared_ptr<KXGUIScreen>& parentScreen, const std::string& text,
    TextPrompt::Anchor anchor) {
    auto spawn = std::make_shared<TextPromptSpawn>();
    spawn->RegisterNewInstance(game, parentAction);
    spawn->uiMixin.OnRegisterNewInstance(parentAction, parentScreen);
    // Has to be read before SharedWidget, which fills the cache and would make a new widget look
    // like a reused one.
    const bool existed = !cachedTemplate.expired();
    std::shared_ptr<SessionActionTextPromptTemplate> widget = SharedWidget();
    // The spawn stays registered without a widget. Its instance count is still 0, so Destroy stops
    // after the mixin.
    if (!widget) return spawn;
    if (existed) widget->MuteButtons(false);
    widget->SetActive(true);
    spawn->prompt = widget;
    spawn->instanceCount += 1;
    // From here on, a spawn that held the widget before no longer moves or hides it.
    widget->SetHolder(spawn.get());
    widget->SetParent(parentScreen.get());
    // Set after the parent, because a local position is relative to it.
    widget->sceneObject()->transform().SetLocalPosition(platform::Vector3());
    widget->SetLabel(text);
    spawn->anchorTarget = anchor;
    widget->SetAnchoredPosition(anchor);
    if (!parentAction->ManualSuccess()) widget->SetClickCallback(SucceedOnTap(parentAction));
    return spawn;
}

SessionActionManager::SpawnReturnCode TextPromptSpawn::OnUpdate(Game& game) {
    if (auto widget = prompt.lock(); widget && widget->Holder() == this)
        widget->SetAnchoredPosition(anchorTarget);
    return SessionActionSpawn::OnUpdate(game);
}

void TextPromptSpawn::Destroy() {
    uiMixin.Destroy();
    // Stops a spawn that never got a widget, and a second Destroy of one that did.
    if (instanceCount == 0) return;
    instanceCount -= 1;
    std::shared_ptr<SessionActionTextPromptTemplate> widget = prompt.lock();
    // The next prompt may already show the widget (its step started in the pass before this
    // one's spawn was stepped): it stays where that prompt put it.
    if (!widget || widget->Holder() != this) return;
    // The holder is a plain pointer to this spawn, so it is cleared before the spawn can go away.
    widget->SetHolder(nullptr);
    widget->MuteButtons(false);
    widget->SetParent(nullptr);
    widget->SetActive(false);
}

}  // namespace town

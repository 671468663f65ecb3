/*
 * Fills the dialog from quest data: texts and portrait, then the quest line's bar, then the reward
 * widgets. SetupChunkDialogInfo has to run before SetQuestLineInfo, because it finds the child
 * widgets and measures the window, the okay button and the icon that the later call works against.
 * A child that isn't found leaves a null pointer, and the step that needs it is skipped. While the
 * bar animates, a coroutine moves a particle effect along with it frame by frame. Adding and
 * clearing rewards work on one shared widget list and marker offset.
 */
#include "gui/screens/quests/KXGUIChunkQuestDialog.h"

#include "foundation/ServiceRegistry.h"
#include "gui/screens/RewardRowCentering.h"
#include "gui/toolkit/RewardRowService.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"

namespace town {

using platform::Vector2;
using platform::Vector3;

namespace {

const char* const kRewardWidget = "Prefabs/GUI/Widgets/RewardWidget";

// The result is null both when no child has the name and when the child is of another type, since
// the cast is checked at run time. Callers have to test it before use.
template <class T>
std::shared_ptr<T> ChildAs(const KXGUIElement& dialog, std::string_view name) {
    return std::dynamic_pointer_cast<T>(dialog.FindChild(name));
}

void Write(const KXGUIElement& dialog, std::string_view name, const std::string& text) {
    if (auto label = ChildAs<KXGUILabel>(dialog, name)) label->SetText(text);
}

void Show(KXGUIElement* element, bool active) {
    if (element) element->SetActive(active);
}

// A missing element or transform gives a default vector, which can't be told from a real position,
// so callers that depend on the value test the element first.
Vector3 LocalPosition(KXGUIElement* element) {
    platform::Transform* node = element ? element->tform() : nullptr;
    return node ? node->localPosition() : Vector3();
}

void SetLocalPosition(KXGUIElement* element, Vector3 at) {
    if (platform::Transform* node = element ? element->tform() : nullptr)
        node->SetLocalPosition(at);
}

platform::ParticleSystem* Particle(const std::shared_ptr<platform::SceneObject>& object) {
    return object ? object->GetComponent<platform::ParticleSystem>().get() : nullptr;
}

}  // namespace

void KXGUIChunkQuestDialog::RegisterComponentType() {
    // Once the name is known a further call returns at once, so registering twice does no harm.
    if (platform::ComponentRegistry::Find("KXGUIChunkQuestDialog")) return;
    platform::ComponentRegistry::Register<KXGUIChunkQuestDialog>("KXGUIChunkQuestDialog")
        .Inherit<KXGUIElement>()
        .Field("region", &KXGUIChunkQuestDialog::region)
        .Field("rewardWidgetTemplate", &KXGUIChunkQuestDialog::rewardWidgetTemplate)
        .Field("progressBarParticle", &KXGUIChunkQuestDialog::progressBarParticle);
}

void KXGUIChunkQuestDialog::Awake() {
    if (!rewardWidgetTemplate)
        rewardWidgetTemplate = platform::Resources::Load<platform::ObjectTemplate>(kRewardWidget);
    // Found here as well as in FindChildren, so the reward methods have their marker even before
    // the first set-up. It is a plain pointer and doesn't keep the child alive.
    rewardMarker = FindChild("reward_marker").get();
    KXGUIScrollableDialog::Awake();
}

void KXGUIChunkQuestDialog::SetParent(KXGUIElement* element) { SetTransformParent(element); }

// Runs on every set-up, so a pointer is replaced, or becomes null, when its child has changed or
// gone.
void KXGUIChunkQuestDialog::FindChildren() {
    rewardMarker = FindChild("reward_marker").get();
    progressMeter = ChildAs<KXGUIProgressMeter>(*this, "progress_meter");
    okayButton = ChildAs<KXGUIPulseButton>(*this, "okay");
    questlineRewardIcon = ChildAs<KXGUIAtlasImage>(*this, "questline_reward_item");
    window = ChildAs<KXGUIAtlasImage>(*this, "window");
    rewardItemBg = FindChild("reward_item_bg");
    progressbar_group = FindChild("progressbar_group");
    stepsMarker = FindChild("steps_marker");
}

void KXGUIChunkQuestDialog::SetupChunkDialogInfo(const std::optional<std::string>& dialogHeading,
                                                 const std::optional<std::string>& dialogBody,
                                                 const std::optional<std::string>& portrait,
                                                 const std::string& name, bool isComplete,
                                                 const QuestDefinition::Ptr& /*questDef*/) {
    FindChildren();
    // Only the first set-up measures. SetQuestLineInfo may since have shrunk the window and moved
    // the button, and measuring again would take those values for the originals. A widget missing
    // at this moment leaves its optional empty for good, and its later resizing or moving is
    // skipped.
    if (!measured_) {
        measured_ = true;
        if (questlineRewardIcon) questLineIconSize = questlineRewardIcon->Width();
        if (window) originalWindowSize = window->Size();
        if (okayButton) originalOkayPosition = LocalPosition(okayButton.get());
    }
    Show(rewardItemBg.get(), false);
    if (isComplete && rewardMarker)
        SetLocalPosition(rewardMarker, LocalPosition(rewardMarker) + Vector3(0.0f, 0.5f, 0.0f));

    auto body = ChildAs<KXGUILabel>(*this, "dialog_body");
    auto boundary = ChildAs<KXGUIAtlasImage>(*this, "dialog_body_boundary");
    if (dialogHeading && !dialogHeading->empty()) {
        Write(*this, "dialog_heading", Language::Get(*dialogHeading));
    } else {
        // With no heading, or an empty one, the body label takes its boundary's position instead
        // of its own. This happens before AdjustText below, so the text is fitted at its final
        // place.
        Show(FindChild("dialog_heading").get(), false);
        if (body && boundary) SetLocalPosition(body.get(), LocalPosition(boundary.get()));
    }
    Write(*this, "description", Language::Get(name));
    if (body) {
        body->SetText(Language::Get(dialogBody.value_or("")));
        if (boundary) body->AdjustText(boundary.get());
    }
    Write(*this, "reward_label", Language::Get("!!PREFAB_REWARD") + ":");
    if (auto picture = ChildAs<KXGUIAtlasImage>(*this, "portrait"))
        picture->SetTextureFromAtlas(portrait.value_or(""), true, false, false, false, false, 0.0f);
    if (auto shadow = ChildAs<KXGUIImage>(*this, "portrait_shadow"))
        shadow->SetColor(platform::Color(0.0f, 0.0f, 0.0f, 0.2f));
}

void KXGUIChunkQuestDialog::SetQuestLineInfo(const std::optional<QuestLineInfo>& questLine,
                                             std::optional<float> start,
                                             std::optional<float> progress, bool skipAnimation) {
    if (!progress) {
        Show(progressbar_group.get(), false);
        // Comparing with the measured size makes the change happen once: a window of 500 by 400
        // becomes 500 by 329, and a second call finds a size unlike the original and leaves it.
        if (window && originalWindowSize && window->Size() == *originalWindowSize)
            window->SetSize(originalWindowSize.value() - Vector2(0.0f, PROGRESSBAR_HEIGHT));
        // The button's y grows by 71 pixels at 0.01 world units each, which is 0.71, and again
        // only from its measured place.
        if (okayButton && originalOkayPosition &&
            LocalPosition(okayButton.get()) == *originalOkayPosition)
            SetLocalPosition(okayButton.get(), *originalOkayPosition +
                                                   Vector3(0.0f, PROGRESSBAR_HEIGHT * 0.01f, 0.0f));
        return;
    }
    Show(progressbar_group.get(), true);
    // Undoes the hidden form when an earlier call applied it; a dialog still at its measured size
    // and place is left untouched.
    if (window && originalWindowSize && window->Size() != *originalWindowSize)
        window->SetSize(*originalWindowSize);
    if (okayButton && originalOkayPosition &&
        LocalPosition(okayButton.get()) != *originalOkayPosition)
        SetLocalPosition(okayButton.get(), *originalOkayPosition);

    if (progressMeter && skipAnimation) {
        progressMeter->Progress(*progress);
    } else if (progressMeter) {
        const float from = start.value_or(0.0f);
        // In seconds: filling from 0.2 to 0.7 at 0.1 a second takes 5. Without a start the bar
        // fills from 0, so 0.7 then takes 7.
        const float duration = (*progress - from) / PROGRESSBAR_FILLRATE;
        progressMeter->ForceAnimatedProgress(from, *progress, duration);
        if (progressBarParticle && progressMeter->fill) {
            // The effect is created under the bar's fill, so its local position counts from there.
            // The member holds a reference to it, while the coroutine gets only a weak one.
            particleInstance = platform::Instantiator::Instantiate(
                progressBarParticle, progressMeter->fill->sceneObject());
            if (particleInstance) particleInstance->transform().SetLocalPosition(Vector3());
            StartRoutine(FollowBar(this, particleInstance, duration));
        }
    }
    if (questlineRewardIcon && questLine) {
        questlineRewardIcon->SetTextureFromAtlas(questLine->Icon());
        // Scaling follows the texture change and uses the width from the first set-up, so the
        // limit doesn't depend on which icon was shown before.
        if (questLineIconSize)
            questlineRewardIcon->ScaleToMaxSize(static_cast<float>(*questLineIconSize));
    }
}

// Makes one pass a frame until `duration` has elapsed, and ends early once the particle object is
// gone. A duration of zero, as when start equals progress, skips the loop, so the effect is played
// and stopped in one go. `self` is a plain pointer read on each pass, so the dialog has to outlive
// the routine.
platform::Routine KXGUIChunkQuestDialog::FollowBar(KXGUIChunkQuestDialog* self,
                                                   std::weak_ptr<platform::SceneObject> particle,
                                                   float duration) {
    if (platform::ParticleSystem* system = Particle(particle.lock())) system->Play();
    double elapsed = 0.0;
    while (elapsed < duration) {
        std::shared_ptr<platform::SceneObject> object = particle.lock();
        if (!object) co_return;
        const KXGUIProgressMeter* meter = self->progressMeter.get();
        const float width = meter && meter->meter ? meter->meter->Size().x : 0.0f;
        const float share = meter ? meter->Progress() : 0.0f;
        // The bar's end lies at width times share in pixels, and 0.01 turns that into world units:
        // a 300 pixel meter filled to 0.5 puts the effect at x 1.5. The share comes from the
        // meter, not from the elapsed time, so the effect follows what the bar shows.
        object->transform().SetLocalPosition(Vector3(width * share * 0.01f, 0.0f, -0.3f));
        co_await platform::WaitForFrame{};
        platform::Engine* engine = platform::Engine::Current();
        elapsed += engine ? engine->deltaTime() : 0.0;
    }
    if (platform::ParticleSystem* system = Particle(particle.lock())) system->Stop();
}

void KXGUIChunkQuestDialog::SetRewardIcons(Session* owner, const std::vector<RewardPtr>& list,
                                           const std::string& prefix) {
    // Clearing comes before the checks, so without an owner or a service the row ends up empty
    // instead of keeping the old rewards.
    ClearItems();
    RewardRowService* rows = ServiceRegistry<RewardRowService>::Installed();
    if (!owner || !rows) return;
    RewardRowService::Amounts resources;
    RewardRowService::Amounts buildings;
    // A null entry is skipped without touching the amounts: the list A, null, B shows B, while A,
    // null still shows A.
    for (const RewardPtr& reward : list) {
        if (!reward) continue;
        // Each present reward replaces the amounts of the one before.
        resources.clear();
        buildings.clear();
        rows->ReadRewardAmounts(*reward, resources, buildings);
    }
    for (const auto& [did, amount] : resources)
        AddItem(rows->ResourceTexture(*owner, did), amount, prefix);
    for (const auto& [did, count] : buildings)
        AddItem(rows->BuildingPortrait(*owner, did), count, prefix);
}

void KXGUIChunkQuestDialog::AddItem(const std::string& texture, int32_t amount,
                                    const std::string& prefix) {
    // Hands over the same list and offset that ClearItems passes on, so a widget has to be added
    // through here to be removed with the others.
    KXGUIModalDialog::AddRewardWidget(rewardWidgetTemplate, rewardMarker, rewards, markerXOffset,
                                      texture, amount, prefix);
}

void KXGUIChunkQuestDialog::ClearItems() {
    KXGUIModalDialog::ClearRewardWidgets(rewards, markerXOffset);
}

void KXGUIChunkQuestDialog::CenterRewards() {
    // Call this once the widgets are in place, since later ones wouldn't be counted in the
    // centring. The target is the marker's position at the time of the call, read before CenterOn
    // moves it.
    if (rewardMarker) RewardRowCentering::CenterOn(rewardMarker, rewardMarker->WorldPosition());
}

}  // namespace town

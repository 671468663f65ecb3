/*
 * Runs a dialog's reward row and its depth against the element it was opened over. SetRewardIcons
 * empties the row, sums the rewards and adds one widget per id through AddItem, and every addition
 * lays the whole row out again. The row and its offset are passed by reference to static helpers,
 * so other dialogs can use the same layout. Parenting queues a depth adjustment on the view's
 * refresh queue, keyed by the dialog so that destruction can remove it.
 */
#include "gui/toolkit/widgets/KXGUIModalDialog.h"

#include <cmath>

#include "foundation/MVUtils.h"
#include "foundation/NumberText.h"
#include "foundation/ServiceRegistry.h"
#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/widgets/KXGUIImage.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"

namespace town {

using platform::Vector3;

namespace {

const char* const kRewardWidget = "Prefabs/GUI/Widgets/RewardWidget";

void MoveLocal(platform::Transform* node, Vector3 by) {
    if (node) node->SetLocalPosition(node->localPosition() + by);
}

}  // namespace

void KXGUIModalDialog::Awake() {
    // A template already set is kept; the resource is loaded only when there is none.
    if (!rewardWidgetTemplate)
        rewardWidgetTemplate = platform::Resources::Load<platform::ObjectTemplate>(kRewardWidget);
    // A borrowed pointer: the dialog does not keep the marker alive, and it is null when no such
    // child exists.
    rewardMarker = FindChild("reward_marker").get();
    KXGUIScreen::Awake();
}

void KXGUIModalDialog::OnDestroy() {
    // The key must be the same `this` that QueueZShuffle used, or the queued event would not be
    // found.
    if (GUIView* view = View()) view->RemoveRefreshEvent(RefreshQueue::Callback::Key(this));
    KXGUIScreen::OnDestroy();
}

void KXGUIModalDialog::SetParent(KXGUIElement* element) {
    parentElement = element;
    QueueZShuffle();
    KXGUIElement::SetParent(element);
}

void KXGUIModalDialog::QueueZShuffle() {
    GUIView* view = View();
    if (!view) return;
    // The callback may run after the dialog has gone, so it holds a weak reference and does
    // nothing if the lock fails. Capturing `this` would leave it a dangling pointer.
    std::weak_ptr<platform::Component> self = weak_from_this();
    view->AddRefreshEvent(RefreshQueue::Callback::Keyed(this, [self] {
        if (auto dialog = std::static_pointer_cast<KXGUIModalDialog>(self.lock()))
            dialog->ZShuffle();
    }));
}

void KXGUIModalDialog::Close() {
    if (platform::SceneObject* object = sceneObject()) platform::SceneObject::Destroy(object);
}

void KXGUIModalDialog::AddItem(const std::string& texture, int32_t amount,
                               const std::string& prefix) {
    AddRewardWidget(rewardWidgetTemplate, rewardMarker, rewards, markerXOffset, texture, amount,
                    prefix);
}

void KXGUIModalDialog::AddRewardWidget(
    const std::shared_ptr<platform::ObjectTemplate>& widgetTemplate, KXGUIElement* marker,
    std::vector<std::weak_ptr<KXGUIImage>>& row, float& xOffset, const std::string& texture,
    int32_t amount, const std::string& prefix) {
    // Zero alone is refused; a negative amount goes on to the widget.
    if (amount == 0) {
        MVUtils::WarningLog(Value("rewarding 0 of :" + texture));
        return;
    }
    // A name made up of spaces counts as no texture.
    if (NumberText::TrimSpace(texture).empty()) {
        MVUtils::WarningLog(Value("resource has no texture"));
        return;
    }
    RewardRowService* rows = ServiceRegistry<RewardRowService>::Installed();
    if (!rows) return;
    std::shared_ptr<KXGUIImage> widget =
        rows->MakeRewardWidget(widgetTemplate, marker, xOffset, texture, amount, prefix);
    if (!widget) return;
    row.push_back(widget);

    // The fourth widget shrinks the three before it as well, which is why the whole row is placed
    // again. Entries whose widget has gone are skipped below but still count towards this size.
    const bool small = row.size() > 3;
    const float scale = small ? 0.5f : 1.0f;
    const float y = small ? 0.1f : 0.0f;
    float x = 0.0f;
    for (const auto& entry : row) {
        std::shared_ptr<KXGUIImage> shown = entry.lock();
        platform::Transform* node = shown ? shown->tform() : nullptr;
        if (!node) continue;
        node->SetLocalScale(Vector3(scale, scale, scale));
        node->SetLocalPosition(Vector3(x, y, 0.0f));
        // Pixels become world units at 0.01 each, with a gap of 10 pixels. Widgets 90 wide step by
        // 1.0 at full scale, so three stand at 0, 1 and 2 and the offset ends at 3. A fourth
        // halves the step: 0, 0.5, 1 and 1.5, ending at 2.
        x += scale * static_cast<float>(shown->Width() + 10) * 0.01f;
    }
    xOffset = x;
}

void KXGUIModalDialog::SetRewardIcons(Session* owner,
                                      const std::vector<std::shared_ptr<Reward>>& list,
                                      const std::string& prefix) {
    // Clearing comes before the checks, so a call without an owner still leaves the row empty.
    ClearItems();
    RewardRowService* rows = ServiceRegistry<RewardRowService>::Installed();
    if (!owner || !rows) return;
    // Every reward's amounts are summed, so a quest line's rewards show together.
    Amounts resources;
    Amounts buildings;
    for (const auto& reward : list) {
        if (!reward) continue;
        Amounts rewardResources;
        Amounts rewardBuildings;
        rows->ReadRewardAmounts(*reward, rewardResources, rewardBuildings);
        Amounts one;
        // Reused for both kinds; the helper empties it on each call, so resources do not leak into
        // buildings.
        InitializeRewardComponentAmounts(reward.get(), rewardResources, one);
        // Amounts of 5 and 3 for the same id in two rewards give a single widget showing 8.
        for (const auto& [id, amount] : one) resources[id] += amount;
        InitializeRewardComponentAmounts(reward.get(), rewardBuildings, one);
        for (const auto& [id, amount] : one) buildings[id] += amount;
    }
    for (const auto& [did, amount] : resources)
        AddItem(rows->ResourceTexture(*owner, did), amount, prefix);
    for (const auto& [did, count] : buildings)
        AddItem(rows->BuildingPortrait(*owner, did), count, prefix);
}

void KXGUIModalDialog::CenterRewards() {
    if (!rewardMarker || !rewardMarker->tform()) return;
    const Vector3 p = rewardMarker->WorldPosition();
    const Vector3 c = rewardMarker->TotalBounds().center;
    // With the marker at x 10 and the row's centre at 11.5, the marker moves by -1.5. A second
    // call measures from the new place and moves it again.
    MoveLocal(rewardMarker->tform(), Vector3(-(c.x - p.x), 0.0f, 0.0f));
}

void KXGUIModalDialog::ClearItems() { ClearRewardWidgets(rewards, markerXOffset); }

void KXGUIModalDialog::ClearRewardWidgets(std::vector<std::weak_ptr<KXGUIImage>>& row,
                                          float& xOffset) {
    xOffset = 0.0f;
    for (const auto& entry : row) {
        std::shared_ptr<KXGUIImage> widget = entry.lock();
        if (!widget || !widget->sceneObject()) continue;
        // Deactivated first, so the widget stops showing even if the destruction completes later.
        widget->SetActive(false);
        platform::SceneObject::Destroy(widget->sceneObject());
    }
    row.clear();
}

void KXGUIModalDialog::ZShuffle() {
    if (IsDestroyed() || !sceneObject()) return;
    platform::Bounds b = TotalBounds();
    if (b.min().z <= 0.0f) {
        // A nearest depth of -2 is lifted by 3 and one of 0 by 1, both ending at 1. A depth
        // already above 0, such as 0.5, is not moved.
        const float lift = std::fabs(b.min().z) + 1.0f;
        MoveLocal(tform(), Vector3(0.0f, 0.0f, lift));
        // `b` is a copy, so it is shifted by the same amount to stay right for the comparison with
        // the parent.
        b.center.z += lift;
    }
    if (!parentElement || parentElement->IsDestroyed()) return;
    const platform::Bounds q = parentElement->TotalBounds();
    // With the dialog's farthest depth at 4 and the parent's nearest at 2, the parent moves by 3,
    // to 5.
    if (q.min().z <= b.max().z)
        MoveLocal(parentElement->tform(), Vector3(0.0f, 0.0f, b.max().z - q.min().z + 1.0f));
}

void KXGUIModalDialog::InitializeRewardComponentAmounts(const Reward* /*reward*/,
                                                        const Amounts& componentAmounts,
                                                        Amounts& outAmounts) {
    // The two maps must be different objects: clearing first would empty the input too.
    outAmounts.clear();
    for (const auto& [id, amount] : componentAmounts) outAmounts[id] += amount;
}

}  // namespace town

/*
 * Runs the life of a pooled name label, from setup to its return to the pool. Awake finds the
 * child widgets, then Setup fills them and starts the grow and timeout routines. The bar leaves in
 * one of two ways, both ending in ReleaseToPool: Timeout passes the finish action to the ending
 * routine, while Close skips it.
 */
#include "gui/screens/KXGUINamebar.h"

#include <utility>

#include "foundation/Easing.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/WorldBarParts.h"
#include "gui/toolkit/widgets/KXGUIArrowList.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace town {

void KXGUINamebar::Awake() {
    dict = CacheChildren();
    if (auto found = dict.find("name_label"); found != dict.end())
        nameLabel = std::dynamic_pointer_cast<KXGUILabel>(found->second);
    if (auto found = dict.find("character_portrait_parent"); found != dict.end() && found->second)
        m_pTaskCharacterList =
            found->second->sceneObject()->GetComponentInChildren<KXGUIArrowList>(true);
}

void KXGUINamebar::Update() { WorldBarParts::Follow(this, m_hPosition); }

void KXGUINamebar::Setup(Session* session, const std::string& name, HostPosition hPosition,
                         Action onFinish, const std::vector<int32_t>* pTaskCharacterDIDs,
                         CharacterClicked pTaskCharacterClicked) {
    ++setupCount;
    if (nameLabel) nameLabel->Text(name);
    m_hPosition = hPosition;
    closeFinishedAction = std::move(onFinish);
    WorldBarParts::ShowTaskCharacters(m_pTaskCharacterList.get(), session, pTaskCharacterDIDs,
                                      std::move(pTaskCharacterClicked));
    StartRoutine(WorldBarParts::kGrow,
                 WorldBarParts::Scale(this, WorldBarParts::kSmallScale, 1.0f,
                                      WorldBarParts::kScaleTime, &Easing::EaseOutBack));
    // Moved only here, since m_hPosition needed its own copy above for Update.
    StartRoutine(WorldBarParts::kTimeout, Timeout(this, kDisplayTime, std::move(hPosition)));
}

platform::Routine KXGUINamebar::Timeout(KXGUINamebar* self, float duration,
                                        HostPosition hPosition) {
    // The counter is a member so that Extend can reset it during the wait: an Extend after 4
    // seconds keeps the bar for 5 more, about 9 in all.
    self->elapsed = 0.0f;
    while (self->elapsed < duration) {
        self->elapsed += WorldBarParts::FrameTime();
        WorldBarParts::Follow(self, hPosition);
        co_await platform::WaitForFrame{};
    }
    co_await WorldBarParts::Ending(self, self->closeFinishedAction,
                                   [self] { self->ReleaseToPool(); });
}

void KXGUINamebar::Close() {
    // A bar already inactive, as after ReleaseToPool, ignores the call and is not released a
    // second time.
    if (!sceneObject() || !IsActive()) return;
    StartRoutine(WorldBarParts::Closing(this, [this] { ReleaseToPool(); }));
}

void KXGUINamebar::ReleaseToPool() {
    // Detached and inactive even when the pool never handed it out.
    MuteButtons(false);
    SetParent(nullptr);
    SetActive(false);
    // shared_from_this needs the namebar to be owned by a shared_ptr.
    KXUIBuilder::ReleaseNamebar(std::static_pointer_cast<KXGUINamebar>(shared_from_this()));
}

}  // namespace town

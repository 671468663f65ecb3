/*
 * Stateless helpers that turn what a resident window has at hand (a cost, a reward, a resident, a
 * child element) into plain values or small display changes. Missing input yields null, 0, an
 * empty optional or string, or no action, so a window can chain the calls without checking each
 * step. ShowFitted takes a plain string, so the optional from ResourceIcon or Frame has to be
 * tested and unpacked first.
 */
#include "gui/screens/residents/ResidentScreenParts.h"

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "gamestate/Game.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "session/Session.h"
#include "world/simulation/Simulated.h"

namespace town {

// With levels 0 this is the element's own scene object, with 2 its grandparent's. The walk ends
// early once a parent is null.
platform::SceneObject* ResidentScreenParts::Above(const KXGUIElement* element, int levels) {
    if (!element || !element->sceneObject()) return nullptr;
    platform::Transform* node = &element->sceneObject()->transform();
    for (int i = 0; i < levels && node; ++i) node = node->parent();
    return node ? node->sceneObject() : nullptr;
}

void ResidentScreenParts::SetActive(platform::SceneObject* object, bool active) {
    // Compares the object's own flag, not its visibility in the hierarchy, so an object under a
    // hidden parent still gets the flag it needs for when that parent shows.
    if (object && object->activeSelf() != active) object->SetActive(active);
}

void ResidentScreenParts::SetActive(KXGUIElement* element, bool active) {
    if (element) element->SetActive(active);
}

Game* ResidentScreenParts::GameOf(Session* session) {
    return session ? session->TheGame().get() : nullptr;
}

int32_t ResidentScreenParts::OnlyCostAmount(const CostPtr& cost) {
    if (!cost || !cost->ResourceAmounts()) return 0;
    auto found = cost->ResourceAmounts()->find(cost->GetOnlyCostKey());
    return found == cost->ResourceAmounts()->end() ? 0 : found->second;
}

int32_t ResidentScreenParts::Experience(const Reward* reward) {
    if (!reward || !reward->ResourceAmounts()) return 0;
    auto found = reward->ResourceAmounts()->find(ResourceManager::XP);
    return found == reward->ResourceAmounts()->end() ? 0 : found->second;
}

std::optional<std::pair<int32_t, int32_t>> ResidentScreenParts::FirstPayout(const Reward* reward) {
    if (!reward || !reward->ResourceAmounts()) return std::nullopt;
    // A reward of experience 10 and resource 5 at 20 gives (5, 20). The amount is not tested, so
    // an entry of 0 counts as a payout too.
    for (const auto& [id, amount] : *reward->ResourceAmounts())
        if (id != ResourceManager::XP) return std::make_pair(id, amount);
    return std::nullopt;
}

std::optional<std::string> ResidentScreenParts::ResourceIcon(Game* game, int32_t resourceId) {
    if (!game || !game->resourceManager) return std::nullopt;
    const ResourceTable& table = game->resourceManager->Resources();
    auto found = table.find(resourceId);
    if (found == table.end() || !found->second) return std::nullopt;
    return found->second->GetResourceTexture();
}

std::optional<std::string> ResidentScreenParts::Frame(const std::string& name) {
    if (name.empty() || name == "n/a") return std::nullopt;
    return name;
}

void ResidentScreenParts::ShowFitted(KXGUIAtlasImage* image, platform::Vector2 size,
                                     const std::string& frame) {
    if (!image) return;
    // The size comes first because the frame is fitted to the size the image has at that moment.
    image->SetSize(size);
    image->SetTextureFromAtlas(frame, true, false, true, false, false, 0.0f);
}

void ResidentScreenParts::TitleRewards(const Children& children) {
    if (auto title = Child<KXGUILabel>(children, "reward_title_label"))
        title->Text(Language::Get("!!PREFAB_REWARD") + ":");
}

std::string ResidentScreenParts::ResidentName(const Simulated* resident) {
    if (!resident) return std::string();
    Value name;
    resident->Invariable().TryGetValue("name", name);
    // A missing or non-string name leaves the value failing this test, which gives an empty
    // string.
    return name.IsString() ? Language::Get(name.AsString()) : std::string();
}

void ResidentScreenParts::Write(KXGUILabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace town

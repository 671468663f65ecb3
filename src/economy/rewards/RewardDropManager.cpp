#include "economy/rewards/RewardDropManager.h"

#include "content/Resource.h"

namespace town {

RewardDropManager::RewardDropManager()
    : spritePool(MakeSprite ? MVPool<DisplayPtr>::CreatePool(START_POOL_SIZE, &MakeDrop)
                            : std::make_shared<MVPool<DisplayPtr>>()) {}

RewardDropManager::DisplayPtr RewardDropManager::MakeDrop() {
    return MakeSprite(std::nullopt, std::string(recipeIcon), defaultWidth, defaultHeight,
                      2 * defaultWidth, 2 * defaultHeight, NextName());
}

RewardDropManager::DisplayPtr RewardDropManager::CreateDrop(
    float width, float height, const std::optional<std::string>& material,
    const std::optional<std::string>& texture) {
    if (!MakeSprite) return nullptr;
    bool made = false;
    DisplayPtr drop = spritePool->Create([&] {
        made = true;
        return MakeSprite(material, texture, width, height, 2 * width, 2 * height, NextName());
    });
    if (!made) {
        drop->SetScale({1, 1, 1});
        if ((drop->Width() != width || drop->Height() != height) && ResizeSprite)
            ResizeSprite(*drop, width, height);
        const std::optional<std::string> wanted = texture ? texture : material;
        if (drop->MaterialName() != wanted) drop->UpdateMaterialOrTexture(wanted);
    }
    drop->SetPosition({0, 0, -1});
    drop->SetVisible(true);
    return drop;
}

RewardDropManager::DisplayPtr RewardDropManager::CreateDrop(const Resource& resource) {
    return CreateDrop(resource.Width(), resource.Height(), std::nullopt,
                      resource.GetResourceTexture());
}

RewardDropManager::DisplayPtr RewardDropManager::CreateDrop(const std::string& texture) {
    return CreateDrop(defaultWidth, defaultHeight, std::nullopt, texture);
}

bool RewardDropManager::ReleaseDrop(const DisplayPtr& drop) {
    if (!drop || !spritePool->Release(drop)) return false;
    drop->SetVisible(false);
    return true;
}

}  // namespace town

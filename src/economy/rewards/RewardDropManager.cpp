/*
 * Lends drop sprites from one pool and takes them back. The three ways to ask end in one
 * CreateDrop, which reuses a free sprite and redresses it, or has the installed display service
 * make one when none is free. ReleaseDrop returns the sprite hidden, and the next CreateDrop that
 * reuses it shows it again.
 */
#include "economy/rewards/RewardDropManager.h"

#include "content/Resource.h"
#include "economy/rewards/DropDisplayService.h"
#include "foundation/ServiceRegistry.h"

namespace town {

namespace {

// The sprite maker (sprites live in a higher layer); without one the pool holds nothing and
// CreateDrop answers null.
DropDisplayService* Display() { return ServiceRegistry<DropDisplayService>::Installed(); }

}  // namespace

RewardDropManager::RewardDropManager()
    : spritePool(Display() ? MVPool<DisplayPtr>::CreatePool(START_POOL_SIZE, &MakeDrop)
                           : std::make_shared<MVPool<DisplayPtr>>()) {}

// Dereferences the service unchecked; the constructor hands this maker over only when a service is
// installed.
RewardDropManager::DisplayPtr RewardDropManager::MakeDrop() {
    return Display()->MakeSprite(std::nullopt, std::string(recipeIcon), defaultWidth, defaultHeight,
                                 2 * defaultWidth, 2 * defaultHeight, NextName());
}

RewardDropManager::DisplayPtr RewardDropManager::CreateDrop(
    float width, float height, const std::optional<std::string>& material,
    const std::optional<std::string>& texture) {
    DropDisplayService* display = Display();
    if (!display) return nullptr;
    bool made = false;
    DisplayPtr drop = spritePool->Create([&] {
        made = true;
        return display->MakeSprite(material, texture, width, height, 2 * width, 2 * height,
                                   NextName());
    });
    // A reused sprite still carries its last drop's scale, size and look, so these are put right
    // here; one made just now already has the requested size and look.
    if (!made) {
        drop->SetScale({1, 1, 1});
        if (drop->Width() != width || drop->Height() != height)
            display->ResizeSprite(*drop, width, height);
        // The texture wins over the material when both are given; an unchanged look is not set
        // again.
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

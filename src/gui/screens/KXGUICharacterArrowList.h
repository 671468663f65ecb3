// The strip of resident portraits on the windows of buildings where residents work: it keeps
// itself current, dropping residents whose task ended and admitting those that arrived.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "gui/toolkit/widgets/KXGUIArrowList.h"
#include "platform/engine/Vector2.h"

namespace town {

// Items are residents by definition id; the ignore list holds residents still walking to the
// building, shown but skipped by the selection. Filled by the owning screen through SetData.
class KXGUICharacterArrowList : public KXGUIArrowList {
  public:
    // Per portrait slot "wish_image_<n>" and "wish_bubble_image_<n>" (n = slot + 1), or null:
    // the food the slot's resident wishes for, on its bubble.
    std::vector<std::shared_ptr<KXGUIAtlasImage>> m_pWishImages;
    std::vector<std::shared_ptr<KXGUIAtlasImage>> m_pWishBubbleImages;
    std::vector<platform::Vector2> m_pWishImagesSizes;
    std::shared_ptr<KXGUIAtlasImage> m_pSingleWishImage;
    std::shared_ptr<KXGUIAtlasImage> m_pSingleWishBubbleImage;
    platform::Vector2 m_pSingleWishImageSize;

    // Registers the class for object templates.
    static void RegisterComponentType();

    // The base's set-up, then the wish images of each slot and of the single-item view.
    void Awake() override;
    // Only with a session: the base's layout, then the wish icons.
    void UpdateVisuals() override;
    // The wish icons follow the portraits the base lays out, skipping ignored residents.
    void UpdateWishIcons();
    // With a wish the image shows the food's icon at its template size; the bubble shows
    // exactly while there is a wish.
    void SetWishImagesForHungerDID(KXGUIAtlasImage* pWishImage, platform::Vector2 pWishImageSize,
                                   KXGUIAtlasImage* pWishBubbleImage,
                                   std::optional<int32_t> nHungerResourceDID);
    // Per frame, with a session: residents whose task ended leave (a selected one hands the
    // selection to the one before it), arrived residents stop being ignored; the strip is laid
    // out again when anything changed. The selection-changed callback is not told.
    void GUIUpdate() override;

  private:
    // The wish of the resident the item stands for; none when it wishes for nothing.
    std::optional<int32_t> WishOf(int32_t index) const;
    bool Skipped(int32_t index) const;
    void ShowSlotWish(int32_t slot, std::optional<int32_t> index);
    // Each true when an item or an ignored id was removed.
    bool PruneEndedTasks();
    bool AdmitArrivals();

    // The food each wish image shows now, so a frame with the same wishes changes no picture.
    std::unordered_map<const KXGUIAtlasImage*, int32_t> shownWish_;
};

}  // namespace town

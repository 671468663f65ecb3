// A short strip of item pictures around the selected item, browsed with an up and a down arrow.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Color.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"

namespace town {

class KXGUIAtlasImage;
class KXGUIButton;
class Session;

// Slot 0 is the up end. Locked items are tinted and show their slot's lock icon; ignored ids
// stay in the list but are never shown. An arrow shows only where the strip's end slot holds an
// item; without either arrow the single-item layout shows the selected item.
class KXGUIArrowList : public KXGUIElement {
  public:
    struct ListItemData {
        int32_t m_nID = 0;
        // "_blank_.png" when made with an empty or missing texture.
        std::string m_sTexture;
        bool m_bLocked = false;
        ListItemData(int32_t nID, std::optional<std::string> sTexture, bool bLocked);
    };
    using ListItems = std::vector<ListItemData>;
    using IdCallback = std::function<void(int32_t id)>;

    static constexpr const char* BLANK_TEXTURE = "_blank_.png";

    // Set in the object template.
    std::vector<std::shared_ptr<KXGUIAtlasImage>> m_pAtlasImages;
    int32_t m_nSelectedAtlasImageIndex = 0;
    std::shared_ptr<KXGUIButton> m_pUpButton;
    std::shared_ptr<KXGUIButton> m_pDownButton;
    platform::Color m_pNonSelectedColor = platform::Color(1, 1, 1, 1);
    platform::SceneObjectPtr m_pSingleItemParent;
    platform::SceneObjectPtr m_pMultipleItemParent;
    std::shared_ptr<KXGUIAtlasImage> m_pSingleItemImage;

    int32_t m_nNumAtlasImages = 0;
    // Shared with the owning screen, which may change them and then calls UpdateVisuals and
    // UpdateItemClicks itself.
    std::shared_ptr<ListItems> m_pListItems;
    int32_t m_nNumListItems = 0;
    int32_t m_nSelectedListItemIndex = 0;
    // Told when the arrows or SetSelectedID change the selection.
    IdCallback m_pSelectedItemChanged;
    // Told when an item picture is tapped.
    IdCallback m_pItemClicked;
    std::vector<platform::Vector2> m_pAtlasImageSizes;
    platform::Vector2 m_pSingleItemImageSize;
    Session* m_pSession = nullptr;
    std::shared_ptr<std::vector<int32_t>> m_pIgnoreListItemIDs;
    // Per slot "locked_icon_<n>" and "button_<n>" (n = slot + 1), or null.
    std::vector<std::shared_ptr<KXGUIAtlasImage>> m_pLockedImages;
    std::shared_ptr<KXGUIAtlasImage> m_pSingleItemLockedImage;
    std::vector<std::shared_ptr<KXGUIButton>> m_pItemButtons;
    std::shared_ptr<KXGUIButton> m_pSingleItemButton;

    KXGUIArrowList() = default;

    // Records the slot and single picture sizes and finds the per-slot buttons and lock icons.
    void Awake() override;

    // The selection is the first item of the id (0 when none); the arrows are wired, then the
    // pictures and their taps are laid out.
    virtual void SetData(Session* pSession, std::shared_ptr<ListItems> pListItems,
                         int32_t nSelectedID,
                         std::shared_ptr<std::vector<int32_t>> pIgnoreListItemIDs,
                         IdCallback pSelectedItemChanged, IdCallback pItemClick);
    virtual void UpdateVisuals();
    void UpdateItemClicks();
    void UpButtonPressed();
    void DownButtonPressed();
    // The first item of the id, or the first item; a change is laid out and reported.
    void SetSelectedID(int32_t nSelectedID);

  private:
    bool Ignored(int32_t index) const;
    const ListItemData& Item(int32_t index) const {
        return (*m_pListItems)[static_cast<size_t>(index)];
    }
    KXGUIAtlasImage* Slot(int32_t slot) const;
    void ShowItem(int32_t index, int32_t slot);
    void HideSlot(int32_t slot);
    // The item's picture, size, guidance tag, tint and lock icon on an image.
    void ShowPicture(const ListItemData& item, KXGUIAtlasImage& image, platform::Vector2 size,
                     KXGUIAtlasImage* lockIcon);
    void ReportSelection();

    // The item index each slot shows after the last UpdateVisuals; -1 for none.
    std::vector<int32_t> shownItems_;
};

}  // namespace town

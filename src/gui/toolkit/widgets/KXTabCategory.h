// One tab of a tabbed screen (store, inventory, community event): its key, label, item type,
// icon frame and micro-event binding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/Dictionary.h"
#include "foundation/List.h"

namespace town {

// Keeps the four texts every tab has. A tab belongs to no micro event unless a subclass says so:
// here MicroEventDID reads -1 and MicroEventOnly false whatever is set.
class KXTabCategory {
  public:
    virtual ~KXTabCategory() = default;

    // The category's key (the screens keep their tabs by it).
    virtual const std::optional<std::string>& Name() const { return name; }
    virtual void SetName(std::optional<std::string> value) { name = std::move(value); }
    // Localisation key of the tab label.
    virtual const std::optional<std::string>& Label() const { return label; }
    virtual void SetLabel(std::optional<std::string> value) { label = std::move(value); }
    // The type word of the category's items.
    virtual const std::optional<std::string>& Type() const { return type; }
    virtual void SetType(std::optional<std::string> value) { type = std::move(value); }
    // The tab texture.
    virtual const std::optional<std::string>& Texture() const { return texture; }
    virtual void SetTexture(std::optional<std::string> value) { texture = std::move(value); }
    // The micro event that owns the category; -1 for none.
    virtual int32_t MicroEventDID() const { return -1; }
    virtual void SetMicroEventDID(int32_t /*value*/) {}
    virtual bool MicroEventOnly() const { return false; }
    virtual void SetMicroEventOnly(bool /*value*/) {}

  protected:
    KXTabCategory() = default;
    // "name" and "label" required, then "type" and "display.material" when present.
    explicit KXTabCategory(const DictPtr& cat);

    // The text under key of a category dictionary: absent is a KeyNotFoundException (a null
    // dictionary a NullReferenceException); a null value gives none.
    static std::optional<std::string> RequiredText(const DictPtr& cat, std::string_view key);
    // The text under key, none when absent or null.
    static std::optional<std::string> OptionalText(const DictPtr& cat, std::string_view key);
    // The JSON debug text {"name", "type", ["dids",] "texture", "label"}; dids only when given.
    static std::string DebugText(const KXTabCategory& tab, const ListPtr& dids = nullptr);

  private:
    std::optional<std::string> name;
    std::optional<std::string> label;
    std::optional<std::string> type;
    std::optional<std::string> texture;
};

}  // namespace town

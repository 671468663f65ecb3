// One marketplace tab: a market category of the catalog with the dids of its offers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Dictionary.h"
#include "gui/toolkit/widgets/KXTabCategory.h"

namespace town {

class KXMarketCategory : public KXTabCategory {
  public:
    // From a category dictionary of the catalog's "market" list. "name", "label" and "dids" are
    // required (absent: KeyNotFoundException); "display.material", "type", "micro_event_did"
    // (else -1) and "event_only" (else false) are read when present.
    explicit KXMarketCategory(const DictPtr& cat);

    int32_t MicroEventDID() const override { return microEventDID; }
    void SetMicroEventDID(int32_t value) override { microEventDID = value; }
    bool MicroEventOnly() const override { return microEventOnly; }
    void SetMicroEventOnly(bool value) override { microEventOnly = value; }

    const std::vector<int32_t>& Dids() const { return dids; }
    void SetDids(std::vector<int32_t> value) { dids = std::move(value); }
    // The analytics name of the category's name (Catalog::ConvertTypeToDeltaDNAType).
    std::string DeltaDNAName() const;

    // JSON text of {"name", "type", "dids", "texture", "label"}.
    std::string ToString() const;

  private:
    std::vector<int32_t> dids;
    int32_t microEventDID = -1;
    bool microEventOnly = false;
};

using KXMarketCategoryPtr = std::shared_ptr<KXMarketCategory>;

}  // namespace town

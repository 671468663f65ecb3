/*
 * Reads a market tab from its catalog record and gives its analytics name and debug text. Name,
 * type, texture and label go to the base class, while the dids and micro-event fields stay here.
 */
#include "content/KXMarketCategory.h"

#include "content/Catalog.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

// The base is default-constructed instead of being given cat, which leaves the order of reading to
// this body.
KXMarketCategory::KXMarketCategory(const DictPtr& cat) {
    // Read in the order of the record's fields: a bad entry fails on the first bad key of it.
    KXTabCategory::SetName(RequiredText(cat, "name"));
    KXTabCategory::SetType(OptionalText(cat, "type"));
    KXTabCategory::SetTexture(OptionalText(cat, "display.material"));
    KXTabCategory::SetLabel(RequiredText(cat, "label"));
    ListPtr list = cat->Get("dids").AsList();
    if (!list)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    dids.reserve(list->Count());
    for (const Value& did : *list) dids.push_back(MVUtils::LoadIntObjectHelper(did));
    // An absent key leaves the member's default in place.
    if (cat->ContainsKey("micro_event_did"))
        microEventDID = MVUtils::LoadInt(cat, "micro_event_did");
    if (cat->ContainsKey("event_only")) microEventOnly = MVUtils::LoadBool(cat, "event_only");
}

std::string KXMarketCategory::DeltaDNAName() const {
    return Catalog::ConvertTypeToDeltaDNAType(Name());
}

std::string KXMarketCategory::ToString() const {
    // DebugText takes a List, so the dids are copied into one.
    auto list = List::Create(ListKind::Int32);
    for (int32_t did : dids) list->Add(did);
    return DebugText(*this, list);
}

}  // namespace town

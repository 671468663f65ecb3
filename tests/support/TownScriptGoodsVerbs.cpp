// The town-script "expect" of the HUD's goods column: whether it is open, the goods each tab
// lists and the rows it shows in column order with their labels.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gui/screens/KXGUIInventoryHudWidget.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "session/SessionSessionProperties.h"
#include "support/TownScript.h"

namespace town::test {

namespace {

std::string IdsText(const std::vector<int32_t>& ids) {
    std::string text = "[";
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + std::to_string(ids[i]);
    return text + "]";
}

// {"goods": {"open": bool, "cookbook": [product ids], "vendor": [product ids],
// "rows": [[product id, label text], ...]}}: the play HUD's column; each key is checked when
// given, "rows" against the rows in use in column order.
bool ExpectGoods(TownScript& script, const DictPtr& step) {
    const DictPtr expected = MVUtils::LoadDict(step, "goods");
    const auto& hud = script.Town().TheSession().properties->playingHud;
    if (!hud || !hud->inventory) throw std::runtime_error("the play HUD has no goods column");
    KXGUIInventoryHudWidget& column = *hud->inventory;
    if (auto open = MVUtils::TryLoadBool(expected, "open"); open) {
        if ((column.CurrentCount() > 0) != *open)
            throw std::runtime_error(std::string("the goods column is ") +
                                     (*open ? "closed" : "open"));
    }
    for (const char* kind : {"cookbook", "vendor"}) {
        ListPtr ids = MVUtils::TryLoadList(expected, kind, ListKind::Any);
        if (!ids) continue;
        std::vector<int32_t> want;
        for (const Value& id : *ids) want.push_back(MVUtils::LoadIntObjectHelper(id));
        for (const auto& tab : column.Tabs) {
            if (!tab || tab->isVendor != (std::string(kind) == "vendor")) continue;
            if (tab->ProductsMade() != want)
                throw std::runtime_error(std::string("the ") + kind + " tab lists " +
                                         IdsText(tab->ProductsMade()) + ", not " + IdsText(want));
        }
    }
    if (ListPtr rows = MVUtils::TryLoadList(expected, "rows", ListKind::Any)) {
        std::string want = Json::Write(Value(rows));
        ListPtr shown = List::Create();
        for (int32_t i = 0; i < column.CurrentCount(); ++i) {
            const auto& row = column.CurrentRows()[static_cast<size_t>(i)];
            ListPtr pair = List::Create();
            pair->Add(row->Product());
            pair->Add(row->Label ? row->Label->Text() : std::string());
            shown->Add(pair);
        }
        const std::string have = Json::Write(Value(shown));
        if (have != want) throw std::runtime_error("the goods rows are " + have + ", not " + want);
    }
    return true;
}

}  // namespace

void RegisterGoodsVerbs() { TownScript::AddExpectation("goods", &ExpectGoods); }

}  // namespace town::test

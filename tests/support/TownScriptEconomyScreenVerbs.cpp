// The town-script verb of the vendor and crafting windows: opening the selected building's window
// as its mode will, with actions that record their calls (checked by "resident_calls").
#include <memory>
#include <string>
#include <vector>

#include "economy/crafting/CraftingCookbook.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/crafting/CraftingRecipe.h"
#include "economy/crafting/ProductionSlotTable.h"
#include "economy/vending/VendingDecorator.h"
#include "economy/vending/VendingInstance.h"
#include "economy/vending/VendingManager.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/crafting/KXGUICraftingScreen.h"
#include "gui/screens/vending/KXGUIVendorScreen.h"
#include "support/TownScript.h"
#include "support/WindowCalls.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace town::test {

namespace {

// {screen: "vendor" | "crafting", target (the selected object), restock_in (vendor: seconds to
// the next restock)}: the building's window through the screen builder, with its offers (vendor)
// or its cookbook and slots (crafting); the recorded calls start afresh.
bool OpenEconomyScreen(TownScript& script, const DictPtr& step) {
    Game& game = script.TheGame();
    Simulated* building = game.selected;
    if (const std::optional<std::string> target = MVUtils::LoadString(step, "target"))
        building = game.simulation->FindSimulated(script.Target(*target));
    if (!building) throw InvalidOperationException("no building is selected");
    const std::string screen = MVUtils::LoadString(step, "screen").value_or("");
    WindowCalls().clear();
    Session* session = &script.Town().TheSession();
    if (screen == "vendor") {
        const auto vending = building->GetEntity<VendingDecorator>();
        // The next restock as the vending mode's restock sets it, that many seconds from now.
        if (step->ContainsKey("restock_in"))
            vending->SetRestockTime(MVUtils::EpochTime() +
                                    static_cast<uint64_t>(MVUtils::LoadInt(step, "restock_in")));
        const int32_t vendor = vending->VendorId();
        std::vector<VendingInstancePtr> offers;
        if (const VendingManager::SlotTable* slots =
                game.vendingManager->GetVendingInstances(building->Id()))
            for (const auto& [slot, offer] : *slots) offers.push_back(offer);
        auto made = KXUIBuilder::MakeAndPushVendorUI(
            session, nullptr, RecordWindowCall("back"),
            [](VendingInstancePtr offer) {
                WindowCalls().push_back("buy " + std::to_string(offer ? offer->slotId : -1));
            },
            RecordWindowCall("restock"), game.vendingManager->GetVendorDefinition(vendor), offers,
            game.vendingManager->GetSpecialInstance(building->Id()), building->Entity().get(), {},
            nullptr);
        if (!made) throw InvalidOperationException("the vendor window was not made");
        return true;
    }
    if (screen == "crafting") {
        const int32_t did = building->Entity()->DefinitionId();
        const auto& tables = game.craftManager->ProductionSlotTables();
        const auto table = tables.find(did);
        const int32_t owned = table == tables.end() ? 0 : table->second->MinSlots();
        const int32_t most = table == tables.end() ? 0 : table->second->MaxSlots();
        auto made = KXUIBuilder::MakeAndPushCraftingUI(
            session, nullptr, RecordWindowCall("close"),
            [](KXGUICraftingScreen*, CraftingRecipePtr recipe) {
                WindowCalls().push_back("craft " + std::to_string(recipe ? recipe->identity : -1));
            },
            [](int32_t slot) { WindowCalls().push_back("rush " + std::to_string(slot)); }, nullptr,
            game.craftManager->GetCookbookById(building->GetEntity<BuildingEntity>()->CraftMenu()),
            nullptr, {}, nullptr, owned, most,
            [](int32_t slot) { WindowCalls().push_back("watch_ad " + std::to_string(slot)); });
        if (!made) throw InvalidOperationException("the crafting window was not made");
        return true;
    }
    throw ArgumentException("\"screen\" is \"vendor\" or \"crafting\"");
}

}  // namespace

void RegisterEconomyScreenVerbs() { TownScript::AddVerb("economy_screen", &OpenEconomyScreen); }

}  // namespace town::test

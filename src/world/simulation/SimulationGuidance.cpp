// The world's counted whitelists of guided play: objects by identity or definition, and
// expansion slots.
#include <string>
#include <utility>

#include "foundation/Exception.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// One less of the key; it leaves the table below 1. An absent key is the table's lookup error.
template <class Table, class Key>
void TakeBack(Table& table, const Key& key, const std::string& described) {
    auto found = table.find(key);
    if (found == table.end())
        throw KeyNotFoundException("The given key '" + described +
                                   "' was not present in the dictionary.");
    // A count of 2 drops to 1 and the entry stays; a count of 1 drops to 0 and the entry goes. No
    // key is left with a zero count, so the count() and empty() tests below can take mere presence
    // as whitelisted.
    if (--found->second < 1) table.erase(found);
}

}  // namespace

// An absent key starts at 0, so the first call makes it 1. Calls nest: an id whitelisted twice
// stays whitelisted until it has been taken back twice.
void Simulation::WhitelistSimulated(const Identity& id) { ++whitelistedIdentities[id]; }

void Simulation::WhitelistSimulated(int32_t definitionId) {
    ++whitelistedDefinitions[definitionId];
}

void Simulation::UnWhitelistSimulated(const Identity& id) {
    TakeBack(whitelistedIdentities, id, id.ToString());
}

void Simulation::UnWhitelistSimulated(int32_t definitionId) {
    TakeBack(whitelistedDefinitions, definitionId, std::to_string(definitionId));
}

void Simulation::WhitelistExpansion(int32_t definitionId) { ++whitelistedExpansions[definitionId]; }

void Simulation::UnWhitelistExpansion(int32_t definitionId) {
    TakeBack(whitelistedExpansions, definitionId, std::to_string(definitionId));
}

bool Simulation::IsWhitelistedSimulated(int32_t definitionId) const {
    return whitelistedDefinitions.count(definitionId) != 0;
}

bool Simulation::IsWhitelistedExpansion(int32_t definitionId) const {
    return whitelistedExpansions.count(definitionId) != 0;
}

// Expansion entries do not count here, so guidance that names only slots leaves objects
// unrestricted.
bool Simulation::Whitelisted() const {
    return !whitelistedIdentities.empty() || !whitelistedDefinitions.empty();
}

// Either match is enough. With both tables empty this answers false, which is why
// WhitelistSimulateds asks Whitelisted() first.
bool Simulation::CheckWhitelist(const Simulated& simulated) const {
    return whitelistedIdentities.count(simulated.Id()) != 0 ||
           whitelistedDefinitions.count(simulated.Entity()->DefinitionId()) != 0;
}

void Simulation::WhitelistSimulateds(std::vector<Simulated*>& result) const {
    // With no object guidance the list stays untouched, null entries included; otherwise nulls are
    // dropped and the order is kept.
    if (!Whitelisted()) return;
    std::vector<Simulated*> kept;
    for (Simulated* simulated : result) {
        if (simulated && CheckWhitelist(*simulated)) kept.push_back(simulated);
    }
    result = std::move(kept);
}

// An empty table allows every slot, whereas IsWhitelistedExpansion answers false for it.
bool Simulation::CheckExpansionAllowed(int32_t did) const {
    return whitelistedExpansions.empty() || whitelistedExpansions.count(did) != 0;
}

}  // namespace town

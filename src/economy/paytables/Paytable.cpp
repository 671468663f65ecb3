/*
 * Builds tables that map a wager to a reward definition, merges them and rolls them. Definitions
 * are held by shared pointer and copying a table's map copies only the pointers, so a change made
 * inside a definition shows in every table that holds it. A bonus table is read with FromDict, may
 * be joined with others and normalised, and is then spun; a spin finds the wager's definition and
 * leaves the roll to it.
 */
#include "economy/paytables/Paytable.h"

#include <limits>

#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/NumberText.h"

namespace town {

namespace {

// A wager key as an unsigned 32-bit number: digits with an optional sign and white space; a
// negative or too large number is an OverflowException, other text a FormatException.
uint32_t ParseWager(const std::string& key) {
    const NumberText::DecimalDigits digits = NumberText::ScanInteger(key);
    // The sign matters only with a nonzero magnitude, so "-0" is accepted as 0. 4294967295 is the
    // largest key that passes; 4294967296 throws.
    if (digits.overflow || (digits.negative && digits.magnitude != 0) ||
        digits.magnitude > std::numeric_limits<uint32_t>::max())
        throw OverflowException("Value was either too large or too small for a UInt32.");
    return static_cast<uint32_t>(digits.magnitude);
}

// Builds a reward that holds a single resource amount and leaves its other parts empty.
RewardPtr OneOf(int32_t did, int32_t amount) {
    auto amounts = std::make_shared<AmountMap>();
    amounts->emplace(did, amount);
    return std::make_shared<Reward>(amounts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, false, std::nullopt);
}

}  // namespace

const RewardPtr& Paytable::CONSOLATION_REWARD() {
    // Built on the first call and kept for the life of the program, so all callers share one
    // object and must not change it.
    static const RewardPtr reward = OneOf(ResourceManager::SOFT_CURRENCY, 5);
    return reward;
}

const RewardPtr& Paytable::CONSOLATION_REWARD_HALLOWEEN() {
    static const RewardPtr reward = OneOf(ResourceManager::HALLOWEEN_CURRENCY, 1);
    return reward;
}

PaytablePtr Paytable::FromDict(const DictPtr& data) {
    auto table = std::make_shared<Paytable>();
    table->did = MVUtils::LoadUint(data, DID);
    DictPtr wagers = MVUtils::LoadDict(data, WAGERS);
    // Keys are compared after parsing, so "7" and "+7" name the same wager and the later
    // definition replaces the earlier one.
    for (const auto& [key, definition] : *wagers)
        table->wagers[ParseWager(key)] = RewardDefinition::FromObject(definition);
    return table;
}

PaytablePtr Paytable::Join(const PaytablePtr& that) const {
    auto joined = std::make_shared<Paytable>();
    // Starts from this table's entries, so they come first in the joined order. The did is not
    // copied and stays DYNAMIC_ID.
    joined->wagers = wagers;
    if (!that) return joined;
    for (const auto& [wager, definition] : that->wagers) {
        // Joining {1: A, 2: B} with {2: C, 3: D} gives 1: A, 2: B joined with C, and 3: D. The
        // joined definition replaces the pointer in the new table only; the write goes through
        // value() because this map's iterator gives read-only access to the entry.
        auto mine = joined->wagers.find(wager);
        if (mine == joined->wagers.end())
            joined->wagers.emplace(wager, definition);
        else
            mine.value() = mine->second->Join(*definition);
    }
    return joined;
}

void Paytable::Normalize() {
    for (auto& [wager, definition] : wagers) definition->Normalize();
}

void Paytable::ValidateProbabilities() const {
    for (const auto& [wager, definition] : wagers) definition->Validate(true);
}

RewardPtr Paytable::Spin(uint32_t wager, Simulation& simulation,
                         const RewardPtr& consolationReward) {
    auto it = wagers.find(wager);
    if (it == wagers.end()) return nullptr;
    return it->second->GenerateReward(simulation, consolationReward, false, false);
}

RewardPtr Paytable::Spin(int32_t wager, Simulation& simulation,
                         const RewardPtr& consolationReward) {
    // A negative wager wraps to a large unsigned number, -1 to 4294967295, and is then looked up
    // like any other.
    return Spin(static_cast<uint32_t>(wager), simulation, consolationReward);
}

// Lists one wager per line in the order the wagers were added.
std::string Paytable::ToString() const {
    std::string out = "[Paytable (wagers=[\n";
    for (const auto& [wager, definition] : wagers)
        out += "  wager(" + std::to_string(wager) + "): " + definition->ToString() + "\n";
    return out + "] )]";
}

}  // namespace town

/*
 * Builds a world object from its entity's blueprint, queues its commands and describes it as text.
 * The constructor works in a fixed order: footprint, position, drop shadow, state machine,
 * displays, optional settings, particles and last the animation flags. Push only appends to the
 * queue; a command takes effect when a later simulation step takes it. The helpers at the top turn
 * class names and kind flags into text for ToString, and read optional keys so that an absent one
 * keeps the field's default while a wrongly typed one throws.
 */
#include "world/simulation/Simulated.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <utility>

#include "foundation/Exception.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/entities/PropertyBag.h"
#include "world/simulation/entities/StructureDecorator.h"

namespace town {

namespace {

// The last name of a demangled class name, outside any template arguments
// ("town::Simulated::Building::PlacingAction" gives "PlacingAction").
std::string PlainClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // The raw type name stands in when demangling fails.
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so free releases it; freeing null after a
    // failure does nothing.
    std::free(demangled);
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        // Separators inside brackets are passed over: "town::Outer<ns::A>::Inner" gives "Inner",
        // because the "::" after ns is met at depth 1.
        if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

// The names of the set kind flags, lowest first ("CORE, BUILDING"); "INVALID" for none.
std::string FlagNames(EntityType types) {
    static const std::pair<EntityType, const char*> kNames[] = {
        {EntityType::CORE, "CORE"},         {EntityType::RESIDENT, "RESIDENT"},
        {EntityType::WORKER, "WORKER"},     {EntityType::DEBRIS, "DEBRIS"},
        {EntityType::LANDMARK, "LANDMARK"}, {EntityType::BUILDING, "BUILDING"},
        {EntityType::ANNEX, "ANNEX"},       {EntityType::TREASURE, "TREASURE"},
        {EntityType::WANDERER, "WANDERER"}, {EntityType::COSTUME, "COSTUME"},
    };
    std::string text;
    int32_t named = 0;
    for (const auto& [flag, name] : kNames) {
        if ((types & flag) != flag) continue;
        if (!text.empty()) text += ", ";
        text += name;
        named |= static_cast<int32_t>(flag);
    }
    // Bits that no table entry names are appended as one decimal number, so an unknown kind still
    // shows in the text.
    const int32_t rest = static_cast<int32_t>(types) & ~named;
    if (rest != 0) text += (text.empty() ? "" : ", ") + std::to_string(rest);
    return text.empty() ? "INVALID" : text;
}

// An optional key that must hold exactly T when present (null included).
template <class T>
std::optional<T> OptionalObjectKey(const ReadOnlyIndexer& invariable, std::string_view key,
                                   std::string_view wanted) {
    if (!invariable.ContainsKey(key)) return std::nullopt;
    const Value& value = invariable.Item(key);
    auto object = value.AsObject<T>();
    if (!object) PropertyBag::ThrowCast(key, value, wanted);
    return *object;
}

std::optional<bool> OptionalBoolKey(const ReadOnlyIndexer& invariable, std::string_view key) {
    if (!invariable.ContainsKey(key)) return std::nullopt;
    return PropertyBag::Read<bool>(invariable.Item(key), key);
}

}  // namespace

std::string Simulated::StateAction::ToString() const { return PlainClassName(typeid(*this)); }

Simulated::Simulated(Simulation& world, EntityPtr entity, const platform::Vector2& position)
    : entity(std::move(entity)), interactionState(std::make_unique<town::InteractionState>()) {
    // The parameter of the same name has been moved from, so the member must be tested.
    if (!this->entity) throw NullReferenceException("Simulated needs an entity");
    const ReadOnlyIndexer& invariable = this->entity->Invariable();

    Value value;
    if (invariable.TryGetValue("footprint", value)) {
        // The footprint has to be known before the first position write, because that write
        // derives the boxes from it. A value of another type is ignored, and the object then has
        // no footprint.
        if (auto ground = value.AsObject<AlignedBox>()) footprint = *ground;
    }
    // Each write shifts the current position to previous. The second one makes both equal, so the
    // object does not slide in from the default position on its first frames.
    SetPosition(position);
    SetPosition(position);

    ConstructDropShadow(world);
    machine = PropertyBag::GetObject<Machine>(invariable, "machine");
    if (!machine) throw NullReferenceException("Simulated: blueprint has no state machine");
    // Indexing creates an empty queue of parked commands for each state of the machine.
    for (StateAction* state : machine->States()) delegatedCommands[state];
    ConstructDisplays(world);

    if (auto offset =
            OptionalObjectKey<platform::Vector2>(invariable, "point_of_interest", "Vector2"))
        pointOfInterestOffset = *offset;
    if (auto spawner = OptionalBoolKey(invariable, "worker_spawner")) workerSpawner = *spawner;
    // Without the key the object stays a waypoint, as the field starts true; workerSpawner starts
    // false.
    if (auto waypoint = OptionalBoolKey(invariable, "is_waypoint")) isWaypoint = *waypoint;
    ConstructParticles(world);

    simFlags = FIRST_ANIMATE;
    // HasEntity is asked first because GetEntity would make and register a missing decorator,
    // turning the object into a structure. A resting object ends with flags 4 | 2 = 6, a mobile
    // one with 4 | 1 = 5.
    const bool resting =
        HasEntity<StructureDecorator>() && GetEntity<StructureDecorator>()->Immobile();
    simFlags |= resting ? BUILDING_ANIM_PATH : MOBILE;
}

Simulated::~Simulated() = default;

std::string Simulated::ToString() const {
    Value name;
    entity->Invariable().TryGetValue("name", name);
    // Works before a first state is set: with no action, the State part is left blank.
    return "[Simulated (ID=" + Id().ToString() + ", name=" + name.ToString() +
           ", type=" + FlagNames(entity->AllTypes()) +
           ", DID=" + std::to_string(entity->DefinitionId()) +
           ", State=" + (action ? action->ToString() : std::string()) + ")]";
}

void Simulated::Push(CommandPtr command) { commands.push_back(std::move(command)); }

// Checks for the decorator first, so that asking never adds one; an object without it does not
// block.
bool Simulated::BlocksPlacement() const {
    return HasEntity<StructureDecorator>() &&
           GetEntity<StructureDecorator>()->ShouldBlockPlacement();
}

}  // namespace town

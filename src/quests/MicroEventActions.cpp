/*
 * Carries out the start, completion, opening and closing of micro events in two places: Apply
 * changes the running event held by the game's manager, and Confirm changes the saved entry in a
 * state dictionary. Both find their target by did, so the record's own event need not be the
 * running one. Overrides of Apply call the base first, overrides of Confirm call it last.
 */
#include "quests/MicroEventActions.h"

#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "quests/MicroEventManager.h"

namespace town {

namespace {

constexpr const char* kMicroEvents = "micro_events";

// A missing farm gives null and nothing is created; only the start record adds a farm or a list to
// the state.
ListPtr SavedEvents(const DictPtr& gameState) {
    const DictPtr farm = MVUtils::TryLoadDict(gameState, "farm");
    return farm ? MVUtils::TryLoadList(farm, kMicroEvents, ListKind::Any) : nullptr;
}

}  // namespace

MicroEventAction::MicroEventAction(const char* type, std::string triggerType,
                                   std::shared_ptr<MicroEvent> pMicroEvent)
    : PersistedTriggerableAction(type, Identity::Null()),
      m_pMicroEvent(std::move(pMicroEvent)),
      triggerType(std::move(triggerType)) {}

// With no game there is no definition to find, so the true is what gives the event any data. The
// form GetInvariableData writes has no "closed_event", so the data of such an event reads false
// for it.
std::shared_ptr<MicroEvent> MicroEventAction::EventOf(const DictPtr& data) {
    return std::make_shared<MicroEvent>(nullptr, MVUtils::LoadDict(data, MICRO_EVENT_INVARIABLE),
                                        true);
}

DictPtr MicroEventAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    data->Set(MICRO_EVENT_INVARIABLE, m_pMicroEvent->GetInvariableData());
    return data;
}

// The did is copied into the callback, which therefore does not depend on this record staying
// alive.
TriggerPtr MicroEventAction::CreateTrigger(const DictPtr& /*data*/) {
    if (!TriggerCarriesDid())
        return triggerable.BuildTrigger(triggerType, nullptr, std::nullopt, std::nullopt);
    const int32_t did = m_pMicroEvent->Did();
    return triggerable.BuildTrigger(
        triggerType, [did](DictPtr& more) { more->Set("micro_event_id", did); }, std::nullopt,
        std::nullopt);
}

// Callers write into the returned dictionary to change the saved state. The did is compared as a
// double, so a saved 7 matches whichever numeric kind it was stored as.
DictPtr MicroEventAction::SavedEntry(const DictPtr& gameState) const {
    const ListPtr events = SavedEvents(gameState);
    if (!events) return nullptr;
    for (const Value& entry : *events) {
        const DictPtr saved = entry.AsDictionary();
        const Value* did = saved ? saved->Find(MicroEvent::DID) : nullptr;
        if (did && did->IsNumber() && did->NumberAsDouble() == m_pMicroEvent->Did()) return saved;
    }
    return nullptr;
}

std::shared_ptr<MicroEvent> MicroEventAction::Running(Game& game) const {
    return game.microEventManager ? game.microEventManager->GetMicroEvent(m_pMicroEvent->Did())
                                  : nullptr;
}

// The running event is a new object built from the saved form, this time with the game, so that
// the definition's name, dates and closed type are merged in.
void MicroEventStartAction::Apply(Game& game, uint64_t utcNow) {
    PersistedTriggerableAction::Apply(game, utcNow);
    if (game.microEventManager)
        game.microEventManager->AddMicroEvent(
            &game, std::make_shared<MicroEvent>(&game, m_pMicroEvent->GetInvariableData(), false),
            false);
}

void MicroEventStartAction::Confirm(const DictPtr& gameState) {
    if (!SavedEntry(gameState)) {
        DictPtr farm = MVUtils::TryLoadDict(gameState, "farm");
        if (!farm) {
            farm = Dictionary::Create();
            gameState->Set("farm", farm);
        }
        MVUtils::GetOrCreateList(farm, kMicroEvents, ListKind::Any)
            ->Add(Value(m_pMicroEvent->GetInvariableData()));
    }
    PersistedTriggerableAction::Confirm(gameState);
}

// The optional is copied whole, so a record whose event has no completion time clears the running
// one's.
void MicroEventCompleteAction::Apply(Game& game, uint64_t utcNow) {
    PersistedTriggerableAction::Apply(game, utcNow);
    if (const auto running = Running(game))
        running->m_ulCompleteTime = m_pMicroEvent->m_ulCompleteTime;
}

void MicroEventCompleteAction::Confirm(const DictPtr& gameState) {
    if (const DictPtr entry = SavedEntry(gameState))
        entry->Set(MicroEvent::COMPLETE_TIME,
                   MVUtils::NullableToObject(m_pMicroEvent->m_ulCompleteTime));
    PersistedTriggerableAction::Confirm(gameState);
}

// When the manager's update makes this record, the flag is already changed and this only repeats
// it; for a record read back by EventOf, this is the step that changes the running event.
void MicroEventOpenAction::Apply(Game& game, uint64_t utcNow) {
    PersistedTriggerableAction::Apply(game, utcNow);
    if (const auto running = Running(game)) running->m_bIsClosed = false;
}

void MicroEventOpenAction::Confirm(const DictPtr& gameState) {
    if (const DictPtr entry = SavedEntry(gameState)) entry->Set(MicroEvent::CLOSED, false);
    PersistedTriggerableAction::Confirm(gameState);
}

void MicroEventCloseAction::Apply(Game& game, uint64_t utcNow) {
    PersistedTriggerableAction::Apply(game, utcNow);
    if (const auto running = Running(game)) running->m_bIsClosed = true;
}

// The constant is written instead of the event's flag, because the event may be shared with the
// manager and may have changed again since the record was made.
void MicroEventCloseAction::Confirm(const DictPtr& gameState) {
    if (const DictPtr entry = SavedEntry(gameState)) entry->Set(MicroEvent::CLOSED, true);
    PersistedTriggerableAction::Confirm(gameState);
}

}  // namespace town

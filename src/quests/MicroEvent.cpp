/*
 * Builds a micro event from a fresh start or from its saved keys, and decides whether it counts as
 * active. Both constructors look up the definition through the game's manager: a fresh start
 * shares that object, while a saved event gets its own merge. GetInvariableData writes the same
 * keys that the saved-form constructor reads, so the two must change together.
 */
#include "quests/MicroEvent.h"

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "quests/MicroEventManager.h"

namespace town {

namespace {

// Passing false asks for the sheet's definition, not the data of a running event, which may
// already have saved keys merged in.
std::shared_ptr<MicroEventData> DefinitionOf(Game* game, int32_t did) {
    if (!game || !game->microEventManager) return nullptr;
    return game->microEventManager->GetMicroEventData(did, false);
}

}  // namespace

// In the initialisers did is the parameter; the member of that name is declared last and so is set
// last.
MicroEvent::MicroEvent(Game* game, int32_t did, uint64_t startTime)
    : m_pMicroEventData(DefinitionOf(game, did)), m_ulStartTime(startTime), did(did) {}

MicroEvent::MicroEvent(Game* game, const DictPtr& saved, bool bIgnoreNullMicroEventData)
    : did(MVUtils::LoadInt(saved, DID)) {
    saved->Get(START_TIME);
    saved->Get(CLOSED);
    m_ulStartTime = MVUtils::LoadUlong(saved, START_TIME, 0);
    m_bIsClosed = MVUtils::LoadBool(saved, CLOSED);
    m_ulCompleteTime = MVUtils::TryLoadNullableUlong(saved, COMPLETE_TIME);
    if (const auto definition = DefinitionOf(game, did))
        m_pMicroEventData = std::make_shared<MicroEventData>(definition->ToDict(), saved);
    else if (game && game->microEventManager) {
        // A saved event whose row left the content keeps what it saved rather than losing it.
        MVUtils::WarningLog("Micro event " + std::to_string(did) +
                            " has no definition; keeping its saved keys");
        m_pMicroEventData = std::make_shared<MicroEventData>(nullptr, saved);
    } else if (bIgnoreNullMicroEventData)
        m_pMicroEventData = std::make_shared<MicroEventData>(nullptr, saved);
}

// An event without data, or not of the closed type, is active whatever its flag says; dates and
// completion play no part here.
bool MicroEvent::IsActive() const {
    return !(m_pMicroEventData && m_pMicroEventData->m_bClosedEvent() && m_bIsClosed);
}

DictPtr MicroEvent::GetInvariableData() const {
    auto dict = Dictionary::Create();
    dict->Set(DID, did);
    dict->Set(START_TIME, m_ulStartTime);
    dict->Set(CLOSED, m_bIsClosed);
    if (m_ulCompleteTime) dict->Set(COMPLETE_TIME, *m_ulCompleteTime);
    return dict;
}

}  // namespace town

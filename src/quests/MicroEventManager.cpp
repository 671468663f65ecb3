/*
 * Keeps two maps by did: the definitions, read from the sheet at construction, and the running
 * events, which start records add. OnUpdate limits how often the closed-type events are compared
 * with their date windows. When flag and window disagree, the flag is flipped, a record goes to
 * the game and the quest manager is told, in that order. Queries about activity ask the running
 * event first and fall back to the definition.
 */
#include "quests/MicroEventManager.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "foundation/MVUtils.h"
#include "foundation/UtcDateText.h"
#include "gamestate/Game.h"
#include "quests/MicroEventActions.h"
#include "quests/QuestManager.h"

namespace town {

namespace {

// The result holds a value on every path, which is why the callers dereference it unchecked. A
// missing or unreadable date is logged and becomes 0: as a start it leaves the window open from 0
// on, as an end it leaves it shut at any later time.
std::optional<int64_t> DateCell(const DatabaseManager& database, int32_t sheet, int32_t row,
                                const char* column, const char* which, int32_t did) {
    const std::optional<std::string> text = database.GetStringCell(sheet, row, column);
    if (const std::optional<int64_t> seconds =
            text ? MicroEventManager::ParseDate(*text) : std::nullopt)
        return seconds;
    MVUtils::ErrorLog(std::string("MicroEventManager | cannot parse ") + which +
                      " date for micro event DID: " + std::to_string(did));
    return 0;
}

}  // namespace

MicroEventManager::MicroEventManager(const DatabaseManager& database) {
    LoadFromSpreadsheet(database);
}

std::optional<int64_t> MicroEventManager::ParseDate(std::string_view text) {
    return UtcDateText::Parse(text);
}

// Only the definitions are replaced. Running events stay, and those sharing an earlier definition
// object keep it alive.
void MicroEventManager::LoadFromSpreadsheet(const DatabaseManager& database) {
    m_pMicroEventDatas.clear();
    // A town without micro events has no sheet: nothing to read, nothing to report.
    if (database.GetSheetIndex(SHEET) < 0 || database.GetNumRows(SHEET) < 1) return;
    NumberedRowWalk walk(database, SHEET);
    if (!walk.IsValid()) return;
    walk.LogSkippedKeysEach(std::string(SHEET) + ": skipped row key ");
    const int32_t sheet = walk.SheetIndex();
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        if (step.row < 0) {
            MVUtils::ErrorLog(std::string(SHEET) + ": no row for id " + std::to_string(step.id));
            continue;
        }
        const int32_t did = database.GetIntCell(sheet, step.row, "did");
        // The first row with a did wins. The test comes before the dates are read, so a duplicate
        // row reports the collision and no date errors.
        if (m_pMicroEventDatas.count(did)) {
            MVUtils::ErrorLog("Micro Event Collision! DID: " + std::to_string(did));
            continue;
        }
        auto data = Dictionary::Create();
        data->Set(MicroEventData::DID, did);
        data->Set(MicroEventData::CLOSE_DIALOG_SEQUENCE_DID,
                  database.GetIntCell(sheet, step.row, "closing dialog sequence"));
        // Only a cell of exactly 1 makes the closed type; 0 or 2 gives false.
        data->Set(MicroEventData::CLOSED_EVENT,
                  database.GetIntCell(sheet, step.row, "closed event") == 1);
        data->Set(MicroEventData::NAME,
                  database.GetStringCell(sheet, step.row, "name").value_or(""));
        data->Set(MicroEventData::START_DATE,
                  *DateCell(database, sheet, step.row, "start date", "start", did));
        data->Set(MicroEventData::END_DATE,
                  *DateCell(database, sheet, step.row, "end date", "end", did));
        // The row takes the database side and there is no saved side, so each property comes from
        // the row.
        m_pMicroEventDatas.emplace(did, std::make_shared<MicroEventData>(data, nullptr));
    }
}

// With the flag set, a running event's data is returned as it is, even when null, without falling
// back to the definition.
std::shared_ptr<MicroEventData> MicroEventManager::GetMicroEventData(
    int32_t nDID, bool bDefaultActiveMicroEventData) const {
    if (bDefaultActiveMicroEventData)
        if (const auto event = GetMicroEvent(nDID)) return event->m_pMicroEventData;
    const auto it = m_pMicroEventDatas.find(nDID);
    return it == m_pMicroEventDatas.end() ? nullptr : it->second;
}

std::shared_ptr<MicroEvent> MicroEventManager::GetMicroEvent(int32_t nDID) const {
    const auto it = m_pMicroEvents.find(nDID);
    return it == m_pMicroEvents.end() ? nullptr : it->second;
}

// The event already running is kept and the new one dropped, so a repeated start does not reset
// its completion or closed flag.
void MicroEventManager::AddMicroEvent(Game* /*pGame*/, std::shared_ptr<MicroEvent> pMicroEvent,
                                      bool /*bLoading*/) {
    if (!pMicroEvent) return;
    const int32_t did = pMicroEvent->Did();
    if (m_pMicroEvents.count(did)) {
        MVUtils::WarningLog("Micro event " + std::to_string(did) + " is already running");
        return;
    }
    m_pMicroEvents.emplace(did, std::move(pMicroEvent));
}

// A running event answers by its closed flag, not by its dates. One that is not of the closed type
// therefore stays active after its end date, and one of the closed type does so until an update
// flips its flag. The dates decide only when nothing with the did is running.
bool MicroEventManager::IsMicroEventActive(int32_t nDID) const {
    if (const auto event = GetMicroEvent(nDID)) return event->IsActive();
    const auto it = m_pMicroEventDatas.find(nDID);
    return it != m_pMicroEventDatas.end() && it->second->IsActive();
}

bool MicroEventManager::IsMicroEventActive(const MicroEvent* pMicroEvent) {
    return pMicroEvent && pMicroEvent->IsActive();
}

bool MicroEventManager::IsMicroEventActive(const MicroEventData* pMicroEventData) {
    return pMicroEventData && pMicroEventData->IsActive();
}

// The first call runs at once, as there is no previous time. After that the wait must be exceeded:
// with a wait of 10 and a last run at 100, a call at 110 returns and one at 111 runs. Calls that
// return early leave the stored time alone, otherwise frequent calls would keep putting the update
// off.
void MicroEventManager::OnUpdate(Game& game, double engineRunningTime) {
    if (m_fPreviousClosedEventUpdateTime &&
        engineRunningTime - *m_fPreviousClosedEventUpdateTime <= m_nClosedEventMinWaitTime)
        return;
    UpdateClosedTypeEvents(game);
    m_fPreviousClosedEventUpdateTime = engineRunningTime;
}

void MicroEventManager::UpdateClosedTypeEvents(Game& game) {
    // A snapshot: the records and the quest hand-over may look the events up again.
    std::vector<std::shared_ptr<MicroEvent>> events;
    events.reserve(m_pMicroEvents.size());
    for (const auto& entry : m_pMicroEvents) events.push_back(entry.second);
    for (const auto& event : events) {
        const auto& data = event->m_pMicroEventData;
        if (!data || !data->m_bClosedEvent()) continue;
        const bool windowOpen = data->IsActive();
        // For a window from 100 to 200, a closed event opens at 150 and an open one closes at 201.
        // The flag is flipped before the record is sent, so whatever handles the record or the
        // quest change sees the new state, and the next update finds nothing to do.
        if (event->m_bIsClosed && windowOpen) {
            event->m_bIsClosed = false;
            game.ModifyGameState(std::make_shared<MicroEventOpenAction>(event));
        } else if (!event->m_bIsClosed && !windowOpen) {
            event->m_bIsClosed = true;
            game.ModifyGameState(std::make_shared<MicroEventCloseAction>(event));
        } else {
            continue;
        }
        // Reached only after a flip, because the branch without a change continues with the next
        // event.
        if (game.questManager)
            game.questManager->HandleMicroEventClosedStatusChange(game, event.get());
    }
}

}  // namespace town

#include "quests/MicroEventManager.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "quests/MicroEventActions.h"
#include "quests/QuestManager.h"

namespace town {

namespace {

// Reads exactly `width` digits at pos.
bool Digits(std::string_view text, size_t& pos, size_t width, int& out) {
    if (pos + width > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += width;
    out = value;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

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
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, day))
        return std::nullopt;
    int64_t roundUp = 0;
    if (pos < text.size() && (text[pos] == ' ' || text[pos] == 'T')) {
        ++pos;
        if (!Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute))
            return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!Digits(text, pos, 2, second)) return std::nullopt;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                const size_t start = pos;
                while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])))
                    ++pos;
                if (pos == start) return std::nullopt;
                // Half to even: above half rounds up; exactly half rounds to an even second.
                const std::string_view digits = text.substr(start, pos - start);
                const bool aboveHalf =
                    digits[0] > '5' || (digits[0] == '5' && digits.substr(1).find_first_not_of(
                                                                '0') != std::string_view::npos);
                const bool half = digits[0] == '5' && !aboveHalf;
                roundUp = aboveHalf || (half && second % 2 == 1) ? 1 : 0;
            }
        }
    }
    if (pos < text.size() && text[pos] == 'Z') ++pos;
    if (pos != text.size()) return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) return std::nullopt;
    const int64_t days = std::chrono::sys_days{date}.time_since_epoch().count();
    return days * 86400 + hour * 3600 + minute * 60 + second + roundUp;
}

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
        if (m_pMicroEventDatas.count(did)) {
            MVUtils::ErrorLog("Micro Event Collision! DID: " + std::to_string(did));
            continue;
        }
        auto data = Dictionary::Create();
        data->Set(MicroEventData::DID, did);
        data->Set(MicroEventData::CLOSE_DIALOG_SEQUENCE_DID,
                  database.GetIntCell(sheet, step.row, "closing dialog sequence"));
        data->Set(MicroEventData::CLOSED_EVENT,
                  database.GetIntCell(sheet, step.row, "closed event") == 1);
        data->Set(MicroEventData::NAME,
                  database.GetStringCell(sheet, step.row, "name").value_or(""));
        data->Set(MicroEventData::START_DATE,
                  *DateCell(database, sheet, step.row, "start date", "start", did));
        data->Set(MicroEventData::END_DATE,
                  *DateCell(database, sheet, step.row, "end date", "end", did));
        m_pMicroEventDatas.emplace(did, std::make_shared<MicroEventData>(data, nullptr));
    }
}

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
        if (event->m_bIsClosed && windowOpen) {
            event->m_bIsClosed = false;
            game.ModifyGameState(std::make_shared<MicroEventOpenAction>(event));
        } else if (!event->m_bIsClosed && !windowOpen) {
            event->m_bIsClosed = true;
            game.ModifyGameState(std::make_shared<MicroEventCloseAction>(event));
        } else {
            continue;
        }
        if (game.questManager)
            game.questManager->HandleMicroEventClosedStatusChange(game, event.get());
    }
}

}  // namespace town

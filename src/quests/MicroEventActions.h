// The four records of a running micro event: "msa" start, "mca" complete, "moa" open and
// "mcla" close. They differ only in the row of the table below, so they share one file.
#pragma once

#include <memory>
#include <string>

#include "gamestate/actions/PersistedTriggerableAction.h"
#include "quests/MicroEvent.h"

namespace town {

// Holds the running event; its saved form travels under "micro_event_invariable". Confirm
// changes the first farm "micro_events" entry with the event's did.
class MicroEventAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* MICRO_EVENT_INVARIABLE = "micro_event_invariable";

    MicroEventAction(const char* type, std::string triggerType,
                     std::shared_ptr<MicroEvent> pMicroEvent);

    DictPtr ToDict() const override;
    bool IsUserInitiated() const override { return false; }
    TriggerPtr CreateTrigger(const DictPtr& data) override;

    const std::shared_ptr<MicroEvent>& Event() const { return m_pMicroEvent; }

  protected:
    // The event of a read record: made without a game, from its saved keys alone.
    static std::shared_ptr<MicroEvent> EventOf(const DictPtr& data);
    // The first entry of farm "micro_events" with the did; null when none.
    DictPtr SavedEntry(const DictPtr& gameState) const;
    // The running event of the game with this record's did; null when none runs.
    std::shared_ptr<MicroEvent> Running(Game& game) const;
    // Whether the trigger carries "micro_event_id".
    virtual bool TriggerCarriesDid() const { return true; }

    std::shared_ptr<MicroEvent> m_pMicroEvent;

  private:
    std::string triggerType;
};

class MicroEventStartAction : public MicroEventAction {
  public:
    static constexpr const char* TYPE = "msa";
    explicit MicroEventStartAction(std::shared_ptr<MicroEvent> event)
        : MicroEventAction(TYPE, "MicroEventStartAction", std::move(event)) {}
    static std::shared_ptr<MicroEventStartAction> FromDict(const DictPtr& data) {
        return std::make_shared<MicroEventStartAction>(EventOf(data));
    }
    // Adds the event, merged with its definition, unless one with the did runs.
    void Apply(Game& game, uint64_t utcNow) override;
    // Appends the saved form unless an entry has the did already, so a replayed start is
    // harmless.
    void Confirm(const DictPtr& gameState) override;
};

class MicroEventCompleteAction : public MicroEventAction {
  public:
    static constexpr const char* TYPE = "mca";
    explicit MicroEventCompleteAction(std::shared_ptr<MicroEvent> event)
        : MicroEventAction(TYPE, "MicroEventCompleteAction", std::move(event)) {}
    static std::shared_ptr<MicroEventCompleteAction> FromDict(const DictPtr& data) {
        return std::make_shared<MicroEventCompleteAction>(EventOf(data));
    }
    void Apply(Game& game, uint64_t utcNow) override;
    // Sets "complete_time".
    void Confirm(const DictPtr& gameState) override;
};

class MicroEventOpenAction : public MicroEventAction {
  public:
    static constexpr const char* TYPE = "moa";
    explicit MicroEventOpenAction(std::shared_ptr<MicroEvent> event)
        : MicroEventAction(TYPE, "MicroEventOpenAction", std::move(event)) {}
    static std::shared_ptr<MicroEventOpenAction> FromDict(const DictPtr& data) {
        return std::make_shared<MicroEventOpenAction>(EventOf(data));
    }
    void Apply(Game& game, uint64_t utcNow) override;
    // Sets "closed" to false.
    void Confirm(const DictPtr& gameState) override;

  protected:
    bool TriggerCarriesDid() const override { return false; }
};

class MicroEventCloseAction : public MicroEventAction {
  public:
    static constexpr const char* TYPE = "mcla";
    explicit MicroEventCloseAction(std::shared_ptr<MicroEvent> event)
        : MicroEventAction(TYPE, "MicroEventCloseAction", std::move(event)) {}
    static std::shared_ptr<MicroEventCloseAction> FromDict(const DictPtr& data) {
        return std::make_shared<MicroEventCloseAction>(EventOf(data));
    }
    void Apply(Game& game, uint64_t utcNow) override;
    // Sets "closed" to true.
    void Confirm(const DictPtr& gameState) override;

  protected:
    bool TriggerCarriesDid() const override { return false; }
};

}  // namespace town

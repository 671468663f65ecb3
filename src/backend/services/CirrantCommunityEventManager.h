// The library's community events by id, refreshed by the results of the game's event requests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/services/CirrantCommunityEvent.h"
#include "foundation/mtools/MDictionary.h"

namespace town {

class CirrantCommunityEvent;
class CirrantContext;
class CirrantDictionary;
class CirrantError;

class CirrantCommunityEventManager {
  public:
    using ErrorPtr = std::shared_ptr<CirrantError>;
    using DictionaryPtr = std::shared_ptr<CirrantDictionary>;
    using ContextPtr = std::shared_ptr<CirrantContext>;
    using Handler =
        std::function<void(bool, const ErrorPtr&, const DictionaryPtr&, const ContextPtr&)>;

    // One list of subscribers; subscribing replaces the list as a whole, so a list being called
    // is never changed under it.
    class Callback {
      public:
        // Returns a token for Unsubscribe; a handler subscribed twice is called twice.
        int Subscribe(Handler handler);
        void Unsubscribe(int token);
        void Invoke(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                    const ContextPtr& context) const;
        void Clear();

      private:
        std::shared_ptr<const std::vector<std::pair<int, Handler>>> mHandlers =
            std::make_shared<std::vector<std::pair<int, Handler>>>();
        int mNext = 0;
    };

    static Callback SetValueFinished;
    static Callback GetValueFinished;
    static Callback AquireGiftFinished;

    std::shared_ptr<CirrantCommunityEvent> GetEvent(const std::string& sEventID) const;
    // Replaces an event with the same id.
    void AddEvent(const std::string& sEventID, const DictionaryPtr& pData);
    void RemoveEvent(const std::string& sEventID);
    int32_t Count() const { return m_pEvents.count(); }

    void _HandleSetValueFinished(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                                 const ContextPtr& context);
    void _HandleGetValueFinished(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                                 const ContextPtr& context);
    void _HandleAquireGiftFinished(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                                   const ContextPtr& context);
    void _HandleValidateUpsightRewardFinished(bool success, const ErrorPtr& error,
                                              const DictionaryPtr& data, const ContextPtr& context);

  private:
    void HandleValue(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                     const ContextPtr& context);

    MDictionary<CirrantCommunityEvent> m_pEvents;
};

}  // namespace town

// Base of every server action: writes the request envelope, queues it, handles the reply.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/data/CirrantObjectBase.h"
#include "backend/transport/ZCWebQueue.h"

namespace town {

template <typename T>
class CirrantArray;
class CirrantContext;
class CirrantDictionary;
class CirrantError;

// Modules are made with std::make_shared: the reply callbacks they queue keep them alive.
class CirrantModule : public CirrantObjectBase, public std::enable_shared_from_this<CirrantModule> {
  public:
    using State = ZCWebQueue::ZCWebQueueState;
    using ErrorPtr = std::shared_ptr<CirrantError>;
    using ObjectPtr = std::shared_ptr<CirrantObjectBase>;
    using DictionaryPtr = std::shared_ptr<CirrantDictionary>;
    using ContextPtr = std::shared_ptr<CirrantContext>;

    // The text of a call that is refused before any request.
    static constexpr const char* kConnectionRequestFailure =
        "{ \"error_message\" : \"Failed to generate connection request\"}";

    // The outcome of one call as handed to HandleDelegateCallback; valid only during it.
    class CirrantModuleData : public CirrantObjectBase {
      public:
        CirrantModuleData() : CirrantObjectBase(IsType::Object) {}

        bool state = false;
        // The reply's "data" on success (null when it had none); null on failure.
        DictionaryPtr data;
        ContextPtr context;
        // Null on success, and for a failure that carries no error.
        ErrorPtr error;

        CirrantModuleData& Set(bool success, ErrorPtr err, DictionaryPtr result, ContextPtr ctx);
        void Reset();
    };
    using ModuleDataPtr = std::shared_ptr<CirrantModuleData>;

    // The encrypt flag starts as the library's secure-communication setting.
    CirrantModule();
    std::string ToString() const override { return "CirrantModule"; }

    // Whether this module's requests are enciphered; the server's settings may switch it.
    bool encryptedCall = false;

    virtual bool ShouldEncryptCall() { return encryptedCall; }
    virtual int32_t ModuleChannel() { return ZCWebQueue::Channel_Core; }
    // The action's name; empty for the base.
    virtual std::string ModuleName() { return std::string(); }
    virtual void InitializeModule(const DictionaryPtr& data) {}
    virtual void FinalizeModule(const DictionaryPtr& data) {}
    // Asked before every attempt; false drops the call.
    virtual bool VerifyCallStillValid(State state, const ErrorPtr& error, const ObjectPtr& userData,
                                      const ObjectPtr& data) {
        return true;
    }
    // data: the core's shared call data; callData: the call's own entries (changed here).
    virtual void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                            const ContextPtr& context);
    // Replaces the request text in "tposts" by its enciphered form; false when it cannot.
    virtual bool BuildEncryptedCall(const DictionaryPtr& callData);
    // The deciphered reply when this module encrypts, else the reply; null when it fails.
    virtual DictionaryPtr DecryptCall(const DictionaryPtr& reply);
    virtual bool Web_Callback(State state, const ErrorPtr& error, const ObjectPtr& userData,
                              const ObjectPtr& data);
    virtual bool Web_Callback_NoPlayerUpdate(State state, const ErrorPtr& error,
                                             const ObjectPtr& userData, const ObjectPtr& data);
    // Turns one reply into one outcome record for HandleDelegateCallback; true on success.
    virtual bool Web_Callback_Handler(State state, const ErrorPtr& error, const ObjectPtr& userData,
                                      const ObjectPtr& data, bool updatePlayer);
    // Takes a successful reply's "data" (null when it had none): the base merges it into the
    // player's data when updatePlayer is set, reads the server settings and the server time.
    virtual void TakeReply(const DictionaryPtr& result, const ContextPtr& context,
                           bool updatePlayer);
    // Reports the outcome; the base raises OnComponentFinished. An override raises its own
    // callback last, so that a failure before it leaves the failure record as the only report.
    virtual void HandleDelegateCallback(const ModuleDataPtr& moduleData);

    static ModuleDataPtr CreateModuleData();
    static void ReturnModuledata(const ModuleDataPtr& record);
    // Call data for the queue ("tposts", "tchannel", "tcallback", "tvcallback", "tobject"),
    // then PushCallData.
    void PushCorePostDataToQueue(const DictionaryPtr& data, int32_t channel,
                                 const ContextPtr& context, bool updatePlayer);
    // The queue's call data of PushCorePostDataToQueue, for a module that adds entries of its
    // own before PushCallData.
    DictionaryPtr CreateQueueCallData(const DictionaryPtr& data, int32_t channel,
                                      const ContextPtr& context, bool updatePlayer);
    // Enciphers when the module must, then starts the request; a call that cannot go out fails
    // at once through Web_Callback.
    void PushCallData(const DictionaryPtr& callData, const ContextPtr& context);
    // Hands a reply's "serverTime"."timestamp" above 0 to the server clock.
    static void ExtractTimestamp(const DictionaryPtr& data);

  protected:
    // Enciphers the request's UTF-8 text under the action actionName + "UsingEncryption";
    // false (logged) when it cannot, so that nothing goes out in plain form.
    bool EncipherRequest(const DictionaryPtr& callData, const std::string& actionName);

  private:
    void FailAtOnce(const ContextPtr& context);
    // Reusable outcome records; made on first use, it only grows.
    static inline std::shared_ptr<CirrantArray<CirrantModuleData>> sModuleDataArray;
};

}  // namespace town

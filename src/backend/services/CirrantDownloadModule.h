// "downloadFiles": fetches one URL into a file and reports its progress and end.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantDownloadModule : public CirrantModule {
  public:
    static constexpr const char* kName = "downloadFiles";

    std::string ToString() const override { return "CirrantDownloadModule"; }
    int32_t ModuleChannel() override { return ZCWebQueue::Channel_Transport; }
    std::string ModuleName() override { return kName; }
    // callData: "turl", "tsave", optionally "tgets", "tposts", "tcallback" and "tobject" (the
    // file's name); the last three travel in the context.
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // Progress goes to OnFileDownloadUpdate; the end to the context's "tcallback", or without
    // a context to OnFileDownloadUpdate as Success or Fail.
    bool Web_Callback(State state, const ErrorPtr& error, const ObjectPtr& userData,
                      const ObjectPtr& data) override;

    // Queues a plain request of url (a GET unless posts are given) on channel; the reply goes
    // to reply. False when the queue refused it.
    static bool PushPlainRequest(const std::string& url, const std::optional<std::string>& save,
                                 const DictionaryPtr& gets, const DictionaryPtr& posts,
                                 int32_t channel, const ContextPtr& context,
                                 ZCWebQueue::ZCWebQueueCallback reply);
};

}  // namespace town

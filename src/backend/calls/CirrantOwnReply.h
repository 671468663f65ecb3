// How a module with its own reply handler reads a reply: the error that came with it or is
// written in it, the reply deciphered as the module base deciphers, the text logged with its
// secrets masked.
#pragma once

#include <memory>
#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantOwnReply {
  public:
    // The failure of the call, or null; reply gets the parsed (and deciphered) reply of a call
    // that succeeded.
    static CirrantModule::ErrorPtr Read(CirrantModule& module, CirrantModule::State state,
                                        const CirrantModule::ErrorPtr& error,
                                        const CirrantModule::ObjectPtr& data,
                                        CirrantModule::DictionaryPtr& reply);
    // The reply's "data" dictionary, null without one; failure is set when it is there but no
    // dictionary.
    static CirrantModule::DictionaryPtr Data(const CirrantModule::DictionaryPtr& reply,
                                             CirrantModule::ErrorPtr& failure);
    // Logs "CirrantModule:<name>: Error: <what><tail>" as a warning and gives the error the
    // call fails with.
    static CirrantModule::ErrorPtr Thrown(CirrantModule& module, const std::string& what,
                                          const std::string& tail);
};

}  // namespace town

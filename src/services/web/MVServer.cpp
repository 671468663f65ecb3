// The older web client's reply conventions.
#include "services/web/MVServer.h"

namespace town {

bool MVServer::IsNetworkError(const DictPtr& response) {
    const Value* error = response ? response->Find(ERROR_KEY) : nullptr;
    return error && error->IsString() && error->AsString() == NETWORK_ERROR;
}

}  // namespace town

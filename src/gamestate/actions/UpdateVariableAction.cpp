/*
 * Rebuilds a variable record from its logged value, choosing the template type by null and by
 * range.
 */
#include "gamestate/actions/UpdateVariableAction.h"

#include <limits>

#include "foundation/Exception.h"

namespace town {

std::shared_ptr<PersistedTriggerableAction> ReadUpdateVariableAction(const DictPtr& data) {
    std::string name = MVUtils::TryLoadNullableString(data, "var_name").value_or("");
    const Value* variable = data->Find("variable");
    // A missing key and a stored null are treated alike.
    if (!variable || variable->IsNull())
        return std::make_shared<UpdateVariableAction<std::optional<uint64_t>>>(std::move(name),
                                                                               std::nullopt);
    const int64_t number = MVUtils::LoadLongObjectHelper(*variable);
    // Both limits belong to the integer record: 2147483647 becomes an int32_t, 2147483648 a time,
    // and -2147483649 reaches the throw below, since a time is unsigned.
    if (number >= std::numeric_limits<int32_t>::min() &&
        number <= std::numeric_limits<int32_t>::max())
        return std::make_shared<UpdateVariableAction<int32_t>>(std::move(name),
                                                               static_cast<int32_t>(number));
    if (number < 0) throw OverflowException("A time variable below 0: " + std::to_string(number));
    return std::make_shared<UpdateVariableAction<std::optional<uint64_t>>>(
        std::move(name), static_cast<uint64_t>(number));
}

}  // namespace town

/*
 * Gives a cell's object slot as text, leaving the conversion to Value.
 */
#include "foundation/mtools/MObject.h"

namespace town {

std::optional<std::string> MObject::valueAsString() const { return mObjVal.AsNullableString(); }

}  // namespace town

#include "content/Blueprint.h"

namespace town {

Blueprint::Blueprint()
    : iproperties(Dictionary::Create()),
      iindexer(iproperties),
      vproperties(Dictionary::Create()),
      vindexer(vproperties) {}

}  // namespace town

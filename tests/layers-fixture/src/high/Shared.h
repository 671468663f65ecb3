// A shared leaf header: the lower folder may include it.
#pragma once

#include "platform/Base.h"

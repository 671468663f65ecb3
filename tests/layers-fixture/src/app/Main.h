// The top may include everything.
#pragma once

#include "high/Top.h"
#include "low/Low.h"

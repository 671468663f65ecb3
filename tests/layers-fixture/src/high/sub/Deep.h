// A subfolder belongs to its folder's row.
#pragma once

#include "../Top.h"
#include "low/Low.h"

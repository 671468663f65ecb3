// The higher folder includes the lower one.
#pragma once

#include "low/Low.h"

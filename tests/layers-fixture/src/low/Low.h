// The lower folder includes the bottom and a shared header.
#pragma once

#include "high/Shared.h"
#include "platform/Base.h"

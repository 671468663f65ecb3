// An upward include the baseline keeps.
#pragma once

#include "high/Top.h"

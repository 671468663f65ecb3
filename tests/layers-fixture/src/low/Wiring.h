// A composition root may include any folder.
#pragma once

#include "high/Top.h"

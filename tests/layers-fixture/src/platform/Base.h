// Bottom of the fixture tree.
#pragma once

#include "Clock.h"

// A service of the fixture tree.
#pragma once

// Service: the fixture's own registry.
class Sounds {};

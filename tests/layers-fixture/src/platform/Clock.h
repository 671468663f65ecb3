// Included by its folder's neighbour through a relative path.
#pragma once

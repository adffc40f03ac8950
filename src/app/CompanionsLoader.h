#pragma once

#include "Companions.h"

#include <memory>

// The program's companions, the characters' dice drawn from dice. On Linux they come from the
// companions' module, loaded now from where it is installed beside the program; nothing, and a
// warning, where it cannot be loaded. On Windows they are linked in.
std::unique_ptr<Companions> loadCompanions(dice::UniformSource& dice);

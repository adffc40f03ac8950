/*
 * Builds the linked-in companions directly, so the result is never null.
 */
#include "CompanionsLoader.h"

#include "ProgramCompanions.h"

std::unique_ptr<Companions> loadCompanions(dice::UniformSource& dice) {
    return std::make_unique<ProgramCompanions>(dice);
}

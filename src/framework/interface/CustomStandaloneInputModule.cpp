/*
 * Registers the module by name, with no reflected fields of its own.
 */
#include "framework/interface/CustomStandaloneInputModule.h"

namespace palisk {

REGISTER_CLASS(CustomStandaloneInputModule, MouseInputModule);

}  // namespace palisk

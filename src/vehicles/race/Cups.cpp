#include "vehicles/race/Cups.h"

namespace palisk {

REGISTER_MANAGER(Cups);

}  // namespace palisk

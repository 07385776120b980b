/*
 * Creates a manager's object from its class name and returns the component of that class, keeping
 * ClassLookup out of the Manager template's header.
 */
#include "framework/managers/Manager.h"

#include "framework/utils/ClassLookup.h"

namespace palisk {

Ref<Component> ManagerBase::FindOrCreate(std::string_view className) {
    return Utils::CreateManagerObject(className)->GetComponent(className);
}

}  // namespace palisk

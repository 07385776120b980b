// The machine's memory, processor and graphics.
#pragma once

namespace palisk::Utils {

/// Gives freed memory back to the system.
void ClearSomeMemory();
void ShowSystemInfo();
/// A rough figure for how strong the machine is.
int GetSystemIndex();

}  // namespace palisk::Utils

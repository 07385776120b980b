#include "framework/interface/PanelScript.h"

namespace palisk {

/// A panel with no behaviour of its own, for developers' layouts.
class DebugPanel : public PanelScript {};
REGISTER_CLASS(DebugPanel, PanelScript);

}  // namespace palisk

#pragma once

namespace palisk {

class CameraScript;

/// One frame of the free camera's details: its status, and controls for the GIF recorder, bloom and depth of field.
void DrawFreeModePanel(CameraScript& camera);

}  // namespace palisk

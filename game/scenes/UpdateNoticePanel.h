#pragma once

class Z_GPGSManager;
namespace engine {
class Transform;
}

// The update notice of the menu scene, a plain panel under `canvas` wired into `manager`: title,
// four text lines and an OK button, and over it the full-screen fade cover. Both start hidden;
// the menu's own screens come later and may restyle it.
void BuildUpdateNoticePanel(Z_GPGSManager& manager, engine::Transform* canvas);

#pragma once

#include "engine/services/GameServices.h"

#include <vector>

namespace engine {
class GameObject;
}

// The leaderboard screen of our local game services: an overlay over whatever scene is shown,
// one row per area with the area's best record as the boards hold it, and a close button. It sits
// on a canvas of its own above the scene's, and it closes with the back key as a platform screen
// would, taking that press for itself.
namespace LeaderboardOverlay {

void Show(const std::vector<engine::LeaderboardStanding>& standings);
// The screen shown while nobody is signed in: a message and a sign-in button.
void ShowSignIn();
// The overlay's root while it is up (it goes at the end of the frame it is closed in), else null.
engine::GameObject* Shown();
void Close();

}  // namespace LeaderboardOverlay

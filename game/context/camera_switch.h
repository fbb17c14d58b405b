#pragma once

namespace game {

// The race views as a part below the cameras asks for them: the rank panel
// shows the race through the free view while it is open and hides the
// camera button meanwhile. The cameras part answers; the scene attaches it
// to the play context, so the asker never includes the cameras.
class CameraSwitch {
 public:
  virtual ~CameraSwitch() = default;

  // The free view over the board, its cars collected afresh; the social
  // button stays as it was.
  virtual void SwitchFreeCamera() = 0;
  // Back to the game camera over the parking lot.
  virtual void SwitchGameCamera() = 0;
  virtual void ShowCameraButton(bool bShow) = 0;
};

}  // namespace game

#pragma once
// Turns the store's preview camera to its viewing angle one second after the store starts or a
// forced offer opens.
#include "platform/engine/Component.h"

namespace kit {
class FpsLook;
}

class CamMovementForSelection : public engine::Component {
 public:
  /// The look controller that carries the preview camera.
  kit::FpsLook* cam = nullptr;

  /// Turns the camera one second (scaled) from now.
  void Set_Rotation();
  /// Sets the viewing angle: -150 degrees about the vertical axis.
  void SetTransforms();

 protected:
  void Start() override;
};

#pragma once
// The loading screen: loads the main menu in the background and fills a bar with the progress.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SceneManager.h"

namespace ui {
class Image;
}

class LoadingMainMenu : public engine::Component {
 public:
  /// The loading bar: its fill amount, 0 to 1, is the load's progress.
  ui::Image* LoadingFiller = nullptr;
  /// The load in progress; empty until it starts.
  std::shared_ptr<engine::AsyncOperation> asyncOperation;

  engine::Routine Loading(std::string sceneName);

 protected:
  void Start() override;
  void FixedUpdate() override;
};

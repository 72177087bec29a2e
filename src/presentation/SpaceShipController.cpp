#include "presentation/SpaceShipController.h"

#include "level/GameManager.h"
#include "level_ui/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/Text.h"
#include "presentation/Glide.h"
#include "presentation/Typing.h"

namespace {

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
void Show(ui::Text* text, bool shown) {
  if (text) text->gameObject().SetActive(shown);
}

}  // namespace

void SpaceShipController::Start() {
  // The intro has the screen to itself: the level's counters, ammunition, health and pause
  // button come back with the controls when it hands over.
  if (gManager) Show(gManager->hud, false);
  if (gManager && gManager->UIControls) gManager->UIControls->DisableAllControls(false);
  SetFireButtonsRespond(false);
  StartCoroutine(Typer(helpText));
}

void SpaceShipController::Update() {
  if (!trans1) return;
  const float d = GlideToward(transform(), *trans1, speed, engine::Time::deltaTime());
  if (d < 5.0f && d > 1.0f) Show(decals, true);
  if (d < 1.0f && !flag) {
    flag = true;
    if (shipAnim) shipAnim->SetTrigger("flag");
    Invoke(&SpaceShipController::CutSceneAnim, kSmokeAfterLanding);
  }
}

void SpaceShipController::CutSceneAnim() {
  Show(smoke, true);
  Invoke(&SpaceShipController::ShowRobots, kRobotsAfterSmoke);
}

void SpaceShipController::ShowRobots() {
  if (gManager) Show(gManager->blackOut, true);
  for (engine::GameObject* robot : robots) Show(robot, true);
  Show(cam1, false);
  Show(cam2, true);
  if (audio) audio->SetEnabled(true);
  StartCoroutine(Typer2(helpText2));
}

engine::Routine SpaceShipController::Typer(std::string instruction) {
  Show(StartingHelpText, true);
  co_await TypeInto(missionText, std::move(instruction));
}

engine::Routine SpaceShipController::Typer2(std::string instruction) {
  Show(StartingHelpText, true);
  Show(missionText, false);
  Show(missionText2, true);
  co_await TypeInto(missionText2, std::move(instruction));
  co_await engine::WaitForSeconds(kPauseBetweenTexts);
  StartCoroutine(Typer3(helpText3));
}

engine::Routine SpaceShipController::Typer3(std::string instruction) {
  Show(StartingHelpText, true);
  Show(missionText2, false);
  Show(missiontext3, true);
  co_await TypeInto(missiontext3, std::move(instruction));
  co_await engine::WaitForSeconds(kPauseBetweenTexts);
  Show(StartingHelpText, false);
}

engine::Routine SpaceShipController::TypeInto(ui::Text* widget, std::string instruction) {
  co_await engine::WaitForSeconds(kSecondsPerCharacter);
  audio::AudioSource* click = widget ? widget->GetComponent<audio::AudioSource>() : nullptr;
  for (const std::string& character : SplitCharacters(instruction)) {
    if (click && click->isActiveAndEnabled()) click->Play();  // quiet once the intro is skipped
    if (widget) AppendTo(*widget, character);
    co_await engine::WaitForSeconds(kSecondsPerCharacter);
  }
}

void SpaceShipController::StartLevel() {
  // The skip button and the camera's hand-over can both arrive; a second start would apply the
  // level data again and reset the kill count of a level already under way.
  if (levelStarted_) return;
  levelStarted_ = true;
  // Steps still pending (smoke, robots, the camera switch) belong to an intro that is over.
  CancelInvoke();

  if (gManager) Show(gManager->blackOut, true);
  if (gManager) gManager->SetLevelData();
  if (gManager && gManager->UIControls) gManager->UIControls->DisableAllControls(true);
  if (gManager) Show(gManager->hud, true);
  SetFireButtonsRespond(true);
  Show(StartingHelpText, false);
  if (gManager) Show(gManager->StartingAnimation, false);
}

void SpaceShipController::SetFireButtonsRespond(bool respond) {
  if (!gManager) return;
  for (engine::GameObject* fire : {gManager->FireButton, gManager->FireButton1}) {
    if (!fire) continue;
    if (auto* button = fire->GetComponent<ui::Selectable>()) button->SetInteractable(respond);
    // The gameplay screen's triggers are on-screen buttons, which ignore touches through their graphic.
    if (auto* trigger = fire->GetComponent<ui::OnScreenButton>()) trigger->raycastTarget = respond;
  }
}

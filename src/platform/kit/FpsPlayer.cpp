/*
 * Turns damage and healing into hit points and copies each change to the health display; a hit is
 * then reported to the game's hook. Once hit points reach 0 neither call has an effect, so healing
 * can't revive.
 */
#include "platform/kit/FpsPlayer.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/kit/HealthDisplay.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/KitInput.h"

namespace kit {

KitInput* FpsPlayer::input() const { return GetComponent<KitInput>(); }

void FpsPlayer::Start() {
  if (!healthDisplay) healthDisplay = scene().FindObjectOfType<HealthDisplay>();
  ShowHealth();
}

void FpsPlayer::ApplyDamage(const DamageInfo& damage) {
  // Written as a negation so that NaN is rejected too.
  if (dead() || !(damage.amount > 0.0f)) return;
  hitPoints = std::max(0.0f, hitPoints - damage.amount);
  lastDamage_ = damage;
  // A raw pointer kept here could outlive its object; lastAttacker_ tracks the attacker instead.
  lastDamage_.attacker = nullptr;
  lastAttacker_.Reset(damage.attacker);
  ShowHealth();
  if (KitHooks* hooks = HooksOf(scene()); hooks && hooks->onPlayerDamaged)
    hooks->onPlayerDamaged(damage, hitPoints);
}

void FpsPlayer::Heal(float amount) {
  if (dead() || !(amount > 0.0f)) return;
  hitPoints = std::min(maxHitPoints, hitPoints + amount);
  ShowHealth();
}

void FpsPlayer::ShowHealth() {
  if (!healthDisplay) return;
  healthDisplay->maxValue = maxHitPoints;
  healthDisplay->healthValue = hitPoints;
}

}  // namespace kit

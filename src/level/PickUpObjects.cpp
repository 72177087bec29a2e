/*
 * Looks up the scene's GameManager once, on waking, and keeps it in gm.
 */
#include "level/PickUpObjects.h"

#include "level/GameManager.h"
#include "platform/engine/Scene.h"

void PickUpObjects::Awake() { gm = scene().FindObjectOfType<GameManager>(); }

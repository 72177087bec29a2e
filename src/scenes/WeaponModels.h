#pragma once
// Which of the renderer's weapon meshes stands for each weapon index of the kit's table.
#include <array>
#include <optional>

#include "platform/kit/Weapon.h"
#include "platform/render/Meshes.h"

namespace scenes {

// 0 the knife and 11 the grenade have no model of their own.
inline constexpr std::array<std::optional<render::meshes::WeaponModel>, kit::kWeaponCount> kWeaponModels{
    std::nullopt,
    render::meshes::WeaponModel::Pistol,
    render::meshes::WeaponModel::SubmachineGun,
    render::meshes::WeaponModel::Shotgun,
    render::meshes::WeaponModel::Rifle,
    render::meshes::WeaponModel::Sniper,
    render::meshes::WeaponModel::RocketLauncher,
    render::meshes::WeaponModel::Carbine,
    render::meshes::WeaponModel::Sniper,
    render::meshes::WeaponModel::Sniper,
    render::meshes::WeaponModel::Minigun,
    std::nullopt};

}  // namespace scenes

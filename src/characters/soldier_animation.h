// The names the soldiers' animator controller (data/animators/soldier.json)
// answers to. They are data: the controller must use exactly these.
#pragma once

#include <string_view>

namespace soldier_anim {
// Floats.
inline constexpr std::string_view Vertical = "Vertical";
inline constexpr std::string_view Horizontal = "Horizontal";
inline constexpr std::string_view InputMagnitude = "InputMagnitude";
inline constexpr std::string_view StandingPose = "StandingPose";
inline constexpr std::string_view VerAimAngle = "VerAimAngle";
inline constexpr std::string_view HorAimAngle = "HorAimAngle";
// Bools.
inline constexpr std::string_view IsShoot = "IsShoot";
inline constexpr std::string_view IsStopRU = "IsStopRU";
inline constexpr std::string_view IsStopLU = "IsStopLU";
inline constexpr std::string_view isCrouch = "isCrouch";
inline constexpr std::string_view IsReload = "IsReload";
inline constexpr std::string_view isFlash = "isFlash";
inline constexpr std::string_view isCoverLeft = "isCoverLeft";
inline constexpr std::string_view isCoverRight = "isCoverRight";
// Triggers.
inline constexpr std::string_view HitTrg = "HitTrg";
inline constexpr std::string_view ReloadTrg = "ReloadTrg";
inline constexpr std::string_view Dead = "Dead";
// StandingPose with the rifle raised to aim.
inline constexpr float kAimingPose = 0.1f;
// The reload state and its layer.
inline constexpr std::string_view ReloadState = "Rifle_Reload_2";
inline constexpr int kReloadLayer = 3;
}  // namespace soldier_anim

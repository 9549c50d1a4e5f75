// GunStatsCard: the stat bars of a shop card. It holds a copy of the kit
// weapon's figures (the weapon of the same number in the player's rig; a test
// keeps the two equal) and fills one bar per figure, longer being better:
// damage, shots per second, magazine, reload speed, zoom, accuracy.
#pragma once

#include "platform/core/component.h"

class Image;

struct GunStats {
    float damage = 0;              // per shot, every pellet together
    float fireRate = 0.15f;        // seconds between shots
    float bulletsPerReload = 0;
    float reloadTime = 1.5f;
    float zoomFieldOfView = 60.0f;
    float spread = 1.5f;           // degrees, hip fire
};

// Each figure as a bar length in 0..1.
struct GunStatBars {
    float damage, fireRate, magazine, reload, zoom, accuracy;
    static GunStatBars of(const GunStats& stats);
};

class GunStatsCard : public Component {
public:
    int weaponNumber = 0;  // the kit's number of the gun on this card
    float damage = 0;
    float fireRate = 0.15f;
    float bulletsPerReload = 0;
    float reloadTime = 1.5f;
    float zoomFieldOfView = 60.0f;
    float spread = 1.5f;
    Ref<Image> damageBar, fireRateBar, magazineBar, reloadBar, zoomBar, accuracyBar;

    void OnEnable() override;
    GunStats stats() const { return {damage, fireRate, bulletsPerReload, reloadTime, zoomFieldOfView, spread}; }
};

/*
 * Turns a weapon's figures into bar lengths and writes them to the card's images whenever the card
 * is enabled. Figures changed while it is already enabled show up at the next OnEnable.
 */
#include "menus/gun_stats_card.h"

#include "platform/data/component_registration.h"
#include "platform/ui/image.h"

#include <algorithm>

namespace {

// The floor of 0.05 keeps a sliver visible for the weakest figure.
float bar(float value) { return std::clamp(value, 0.05f, 1.0f); }

void fill(const Ref<Image>& image, float amount)
{
    if (Image* i = image.get()) i->fillAmount = amount;
}

}  // namespace

// Scales chosen so the best gun of each kind nearly fills its bar.
GunStatBars GunStatBars::of(const GunStats& s)
{
    // Fire rate, reload time, field of view and spread are better when small, so they are
    // inverted. A fire rate of 0.15 s gives 1 / 1.8, about 0.56; a field of view of 60 gives 0,
    // raised to 0.05. Zero or negative times give a full bar instead of a division by zero.
    return {bar(s.damage / 120.0f),
            bar(s.fireRate > 0 ? 1.0f / (s.fireRate * 12.0f) : 1.0f),
            bar(s.bulletsPerReload / 60.0f),
            bar(s.reloadTime > 0 ? 0.8f / s.reloadTime : 1.0f),
            bar((60.0f - s.zoomFieldOfView) / 52.0f),
            bar(1.0f - s.spread / 3.0f)};
}

void GunStatsCard::OnEnable()
{
    const GunStatBars b = GunStatBars::of(stats());
    fill(damageBar, b.damage);
    fill(fireRateBar, b.fireRate);
    fill(magazineBar, b.magazine);
    fill(reloadBar, b.reload);
    fill(zoomBar, b.zoom);
    fill(accuracyBar, b.accuracy);
}

LONGSHOT_COMPONENT(GunStatsCard)
{
    r.field("weaponNumber", &GunStatsCard::weaponNumber);
    r.field("damage", &GunStatsCard::damage);
    r.field("fireRate", &GunStatsCard::fireRate);
    r.field("bulletsPerReload", &GunStatsCard::bulletsPerReload);
    r.field("reloadTime", &GunStatsCard::reloadTime);
    r.field("zoomFieldOfView", &GunStatsCard::zoomFieldOfView);
    r.field("spread", &GunStatsCard::spread);
    r.field("damageBar", &GunStatsCard::damageBar);
    r.field("fireRateBar", &GunStatsCard::fireRateBar);
    r.field("magazineBar", &GunStatsCard::magazineBar);
    r.field("reloadBar", &GunStatsCard::reloadBar);
    r.field("zoomBar", &GunStatsCard::zoomBar);
    r.field("accuracyBar", &GunStatsCard::accuracyBar);
}

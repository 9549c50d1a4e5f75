/*
 * Reads the stored gun number at start, and again whenever UpdateGunSkin is called, and assigns
 * the matching material to the renderer. Nothing here watches the stored value, so code that
 * changes it must call UpdateGunSkin for the model to follow.
 */
#include "menus/change_gun_texture.h"

#include "mission/progress_store.h"
#include "platform/data/component_registration.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/player_prefs.h"

void ChangeGunTexture::UpdateGunSkin()
{
    MeshRenderer* renderer = meshRenderer.get();
    if (!renderer) return;
    switch (PlayerPrefs::GetInt(keys::CurrentGun, defaults::CurrentGun)) {
    case 0: renderer->material = gun0; break;
    case 1: renderer->material = gun1; break;
    case 2: renderer->material = gun2; break;
    default: break;
    }
}

LONGSHOT_COMPONENT(ChangeGunTexture)
{
    r.field("meshRenderer", &ChangeGunTexture::meshRenderer);
    r.field("gun0", &ChangeGunTexture::gun0);
    r.field("gun1", &ChangeGunTexture::gun1);
    r.field("gun2", &ChangeGunTexture::gun2);
    r.op("UpdateGunSkin", &ChangeGunTexture::UpdateGunSkin);
}

/*
 * Draws a carousel entry from two separate inputs. OnEnable asks the shop whether the gun is owned
 * and chosen and picks one of three control layouts, which the carousel can change later through
 * the show methods. setUpNewIndex sets whether the entry is centred, and Update then carries out
 * the fade and the turning frame by frame.
 */
#include "menus/weapon_selection_btn_controller.h"

#include "menus/shop_purchase.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"
#include "platform/ui/graphic.h"

#include <algorithm>

namespace {

void show(const Ref<GameObject>& object, bool visible)
{
    if (GameObject* o = object.get()) o->setActive(visible);
}

constexpr float kCentredAlpha = 0.9f;
constexpr float kAsideAlpha = 0.5f;

}  // namespace

void WeaponSelectionBtnController::Awake() { graphic_.reset(getComponent<Graphic>()); }

void WeaponSelectionBtnController::OnEnable()
{
    // Ownership comes first because a gun can be stored as chosen without being owned; such an
    // entry must still offer the buy control.
    if (!shop::isGunOwned(gunIndex))
        showBuy();
    else if (shop::chosenGun() == gunIndex)
        showChosen();
    else
        showSelectable();
}

void WeaponSelectionBtnController::OnDisable() { show(gun3D, false); }

void WeaponSelectionBtnController::showBuy()
{
    show(buyObj, true);
    show(selectButton, false);
    show(selectedText, false);
}

void WeaponSelectionBtnController::showChosen()
{
    show(buyObj, false);
    show(selectedText, true);
    show(selectButton, false);
}

void WeaponSelectionBtnController::showSelectable()
{
    show(buyObj, false);
    show(selectedText, false);
    show(selectButton, true);
}

bool WeaponSelectionBtnController::ownedShown() const
{
    // Reads ownership from the layout rather than the shop, so the show methods must keep buyObj
    // in step; without a buyObj the answer is false.
    const GameObject* buy = buyObj.get();
    return buy && !buy->activeSelf();
}

void WeaponSelectionBtnController::setUpNewIndex(int index)
{
    centred_ = gunIndex == index;
    show(gun3D, centred_);
    // A fade starts from its fixed start value, wherever the last one was.
    fadeTarget_ = centred_ ? kCentredAlpha : kAsideAlpha;
    // Starts at the other state's alpha: a centred entry goes from 0.5 to 0.9, about 0.4 s at one
    // unit per second.
    if (Graphic* g = graphic_.get()) g->color.a = centred_ ? kAsideAlpha : kCentredAlpha;
    fading_ = true;
}

float WeaponSelectionBtnController::alpha() const
{
    const Graphic* g = graphic_.get();
    return g ? g->color.a : 1.0f;
}

void WeaponSelectionBtnController::Update()
{
    const float dt = Time::deltaTime();
    if (fading_) {
        if (Graphic* g = graphic_.get()) {
            // The step is at most dt either way and the last one is just the remainder: at 0.88
            // with dt 0.05 it adds 0.02, so the alpha meets the target and the fade ends.
            const float step = std::clamp(fadeTarget_ - g->color.a, -dt, dt);
            g->color.a += step;
            fading_ = g->color.a != fadeTarget_;
        } else {
            fading_ = false;
        }
    }
    if (centred_)
        if (GameObject* model = gun3D.get(); model && model->activeSelf())
            model->transform().rotate(Vec3{0, modelTurnSpeed * dt, 0});
}

LONGSHOT_COMPONENT(WeaponSelectionBtnController)
{
    r.field("weaponName", &WeaponSelectionBtnController::weaponName);
    r.field("gunIndex", &WeaponSelectionBtnController::gunIndex);
    r.field("gunPrice", &WeaponSelectionBtnController::gunPrice);
    r.field("selectButton", &WeaponSelectionBtnController::selectButton);
    r.field("selectedText", &WeaponSelectionBtnController::selectedText);
    r.field("buyObj", &WeaponSelectionBtnController::buyObj);
    r.field("gun3D", &WeaponSelectionBtnController::gun3D);
    r.field("modelTurnSpeed", &WeaponSelectionBtnController::modelTurnSpeed);
    r.op("setUpNewIndex", &WeaponSelectionBtnController::setUpNewIndex);
    r.op("purchaseGun", &WeaponSelectionBtnController::purchaseGun);
    r.op("selectGun", &WeaponSelectionBtnController::selectGun);
}

/*
 * Builds one bar widget under the HUD canvas, invisible at first, and then splits the work in two.
 * updateBarValue sets the fill and raises isUpdate, while LateUpdate places the bar and fades it
 * for as long as that flag is up. Both return at once while HP is empty, so nothing shows until
 * Start has made its copy. DestroyHealthBar empties HP and rect_ again, which puts the component
 * back in that idle state.
 */
#include "characters/enemy_locator.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"
#include "platform/data/scene_loader.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace {
// Where a bar goes while its soldier is behind the camera: off every screen.
const Vec2 kParked{-10000.0f, -10000.0f};
}  // namespace

void EnemyLocator::Start()
{
    canvas.reset(GameObject::findWithTag("MainCanvas"));
    if (!View) View.reset(Camera::main());
    GameObject* root = canvas.get();
    if (!root) return;
    GameObject* copy = SceneLoader::instantiate(healthPanel, Vec3(0), Quat(1, 0, 0, 0), &root->transform());
    if (!copy) return;
    copy->name = "EnemyHealthBar";
    HP.reset(copy);
    rect_.reset(copy->getComponent<RectTransform>());
    if (!Bar)
        if (Transform* bar = copy->transform().find("Bar")) Bar.reset(bar->gameObject().getComponent<Image>());
    if (Image* fill = Bar.get()) fill->fillAmount = 1.0f;
    CG.reset(copy->getComponent<CanvasGroup>());
    if (CanvasGroup* group = CG.get()) group->alpha = 0.0f;
}

void EnemyLocator::LateUpdate()
{
    RectTransform* rect = rect_.get();
    const Camera* cam = View.get();
    if (!HP || !rect || !cam) return;
    const Vec3 screen = cam->worldToScreenPoint(transform().position() + Vec3(0, healthPanelOffset, 0));
    // A depth of zero or less means the head is not in front of the camera, so its x and y are not
    // used.
    rect->setPivotScreenPosition(screen.z > 0.0f ? Vec2(screen.x, screen.y) : kParked);

    if (!isUpdate) return;
    CanvasGroup* group = CG.get();
    timer += Time::deltaTime();
    if (timer >= timeToStay) {
        timer = 0.0f;
        if (group) group->alpha = 0.0f;
        isUpdate = false;
    } else if (group && group->alpha > 0.0f) {
        // Alpha falls by one per second: a bar shown at 1.0 is at 0.5 half a second later.
        group->alpha = std::max(0.0f, group->alpha - Time::deltaTime());
    }
}

void EnemyLocator::OnDestroy() { DestroyHealthBar(); }

void EnemyLocator::updateBarValue(float value)
{
    if (!HP) return;
    if (Image* fill = Bar.get()) fill->fillAmount = value;
    isUpdate = true;
    CanvasGroup* group = CG.get();
    // The soldier's set-up sends a full bar first; that call uses up isStar and stays invisible,
    // and later calls show the bar.
    if (isStar) {
        if (group) group->alpha = 0.0f;
        isStar = false;
    } else if (group) {
        group->alpha = 1.0f;
    }
}

void EnemyLocator::DestroyHealthBar()
{
    if (GameObject* copy = HP.get()) destroy(copy);
    // Emptying the reference lets OnDestroy call this again after a death without destroying the
    // copy twice.
    HP.reset();
    rect_.reset();
}

void EnemyLocator::changeMainCamera(Camera* cam)
{
    Log::info("camera is assigned");
    View.reset(cam);
}

LONGSHOT_COMPONENT(EnemyLocator)
{
    r.field("healthPanel", &EnemyLocator::healthPanel);
    r.field("healthPanelOffset", &EnemyLocator::healthPanelOffset);
    r.field("timeToStay", &EnemyLocator::timeToStay);
    r.field("Bar", &EnemyLocator::Bar);
    r.field("isStar", &EnemyLocator::isStar);
}

#include "controls/action_camera.h"

#include "characters/terrorist_controller.h"
#include "controls/bullet_travel.h"
#include "mission/kill_report.h"
#include "mission/level_controller.h"
#include "mission/soldier_parts.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

#include <algorithm>

namespace {

constexpr float kBulletStartScale = 0.15f;
// A step written with no slow motion (0) would stop the bullet and the game
// for good; the slowest step still moves.
constexpr float kSlowestTimeScale = 0.02f;
// Metres past the struck point after which the bullet has surely missed.
constexpr float kFlownPast = 2.0f;

// An empty table flies the bullet at normal speed.
const ActionCamSettings& plainStep()
{
    static const ActionCamSettings plain = [] {
        ActionCamSettings s;
        s.SteptimeScale = 1.0f;
        s.StepCamDistance = {0.0f, 0.3f, -1.5f};
        s.StepBulletScale = Vec3(kBulletStartScale);
        return s;
    }();
    return plain;
}

}  // namespace

void ActionCamera::Awake() { registerInstance(*this); }

void ActionCamera::Start()
{
    if (!MainCamera) Log::error("Assign the Main camera in inspector");
    if (!CanvasObj) Log::error("Assign the Canvas in inspector");
}

void ActionCamera::startForShot(GameObject* target)
{
    if (target) targetObject.reset(target);
    StartActionCamera = true;
}

void ActionCamera::sendBulletTo(GameObject* part, const Vec3& point)
{
    struckPart_.reset(part);
    struckPoint_ = point;
    struck_ = true;
}

::Camera* ActionCamera::bulletCamera() const
{
    GameObject* cam = Camera.get();
    return cam ? cam->getComponent<::Camera>() : nullptr;
}

const ActionCamSettings& ActionCamera::step() const
{
    if (actioncamsettings.empty()) return plainStep();
    const int last = static_cast<int>(actioncamsettings.size()) - 1;
    return actioncamsettings[static_cast<std::size_t>(std::clamp(CurrentStep - 1, 0, last))];
}

void ActionCamera::Update()
{
    if (StartActionCamera) cameraStep();
    BulletTravel* travel = bulletTravel.get();
    if (!travel || !travel->isLastPartActive) return;
    StartActionCamera = false;
    afterImpactStep();
    if (GameObject* trapped = bubbleEnemy.get())
        if (GameObject* cam = Camera.get()) cam->transform().lookAt(trapped->transform().position());
    if (!handedBack_ && Time::unscaledTime() - arrivedAt_ >= impactViewSeconds) CameraSetting();
}

void ActionCamera::cameraStep()
{
    if (!bullet && !creating_) {
        creating_ = true;
        startRoutine(createBullet());
    }
    BulletTravel* travel = bulletTravel.get();
    GameObject* flying = bullet.get();
    if (!travel || !flying || travel->isLastPartActive) return;
    Traveldistance = travel->Distance;
    deliverIfFlownPast(*travel);
    if (travel->isLastPartActive) return;

    const int lastStep = static_cast<int>(actioncamsettings.size()) - 1;
    if (CurrentStep < lastStep && Traveldistance > ShotDistance * (step().Stepdistance / 100.0f)) ++CurrentStep;
    const ActionCamSettings& s = step();
    // A stopped game (pause, hint, game over) stays stopped: this camera never
    // sets 0 itself, so a 0 is someone else's.
    if (Time::timeScale() > 0.0f) Time::setTimeScale(std::max(s.SteptimeScale, kSlowestTimeScale));
    if (CurrentStep != loggedStep_) {
        loggedStep_ = CurrentStep;
        Log::info("Current Step = " + std::to_string(CurrentStep));
    }

    const float dt = Time::deltaTime();
    CamPoistion = s.StepCamDistance;
    const Vec3 bulletAt = flying->transform().position();
    if (GameObject* cam = Camera.get()) {
        Transform& t = cam->transform();
        t.setPosition(glm::mix(t.position(), bulletAt + CamPoistion, math::clamp01(dt * s.CamMoveSpeed)));
        if (s.isLookAt) t.lookAt(bulletAt);
    }
    if (CurrentStep > 2) {
        if (GameObject* g = ActionGun.get()) g->setActive(false);
        if (GameObject* g = mainGun.get()) g->setActive(true);
    }
    travel->BulletSpeed = s.BulletSpeed;
    flying->transform().setLocalScale(s.StepBulletScale);
    if (::Camera* cam = bulletCamera())
        cam->fieldOfView = math::lerp(cam->fieldOfView, static_cast<float>(s.FieldOfView), math::clamp01(dt * s.CamFOVSpeed));
}

void ActionCamera::afterImpactStep()
{
    if (!impactLogged_) {
        impactLogged_ = true;
        Log::info("LastStepActionCam");
    }
    if (::Camera* cam = bulletCamera()) cam->fieldOfView = math::lerp(cam->fieldOfView, CamFoV, math::clamp01(CamFOVSpeed));
}

Routine ActionCamera::createBullet()
{
    const LevelController* level = LevelController::current();
    Transform* start = BulletInstTransform.get();
    if (!start)
        if (GameObject* main = MainCamera.get()) start = &main->transform();
    if (!start)
        if (::Camera* main = ::Camera::main()) start = &main->transform();
    const auto make = [&](const std::string& kind, const char* line) {
        if (kind.empty() || !start) return;
        GameObject* made = SceneLoader::instantiate(kind, start->position());
        if (!made) return;
        Log::info(line);
        if (GameObject* earlier = bullet.get()) destroy(earlier);
        bullet.reset(made);
    };
    if (level && level->isBubbleShooting) make(bubbleBullet, "Bubble Bullet Ins");
    if (level && level->isNetShooting) make(netBullet, "Net Bullet Ins");
    if (level && level->isHangOnShooting) make(hangonBullet, "Hanger Bullet Ins");
    GameObject* made = bullet.get();
    BulletTravel* travel = made ? made->getComponent<BulletTravel>() : nullptr;
    if (!travel) {
        if (made) destroy(made);
        bullet.reset();
        deliverWithoutBullet();
        co_return;
    }
    bulletTravel.reset(travel);
    if (GameObject* g = ActionGun.get()) g->setActive(true);
    if (GameObject* g = mainGun.get()) g->setActive(false);
    made->transform().setRotation(start->rotation());
    // Along the shot's own line, not the view's: a hit the gun's spread made
    // would otherwise fly past its soldier.
    if (struck_ && glm::distance(struckPoint_, start->position()) > 0.01f) {
        made->transform().lookAt(struckPoint_);
        struckDistance_ = glm::distance(struckPoint_, start->position());
    }
    made->transform().setLocalScale(Vec3(kBulletStartScale));
    if (travel->BulletPoints.empty()) travel->BulletPoints.resize(1);
    travel->BulletPoints[0].reset(start);
    travel->target.reset(targetObject.get());
    travel->acamera.reset(this);

    if (GameObject* cam = Camera.get()) {
        cam->setActive(true);
        const Transform* camStart = cameraInstTransform.get();
        cam->transform().setPosition(camStart ? camStart->position()
                                              : start->position() - start->forward() * 1.5f + Vec3(0, 0.3f, 0));
        cam->transform().lookAt(made->transform().position());
    }
    if (GameObject* main = MainCamera.get())
        if (::Camera* c = main->getComponent<::Camera>()) c->setEnabled(false);
    if (GameObject* canvas = CanvasObj.get()) canvas->setActive(false);

    co_await WaitForSeconds(0.0015f);
    if (!BulletParticles.empty()) SceneLoader::instantiate(BulletParticles, start->position());
    if (BulletTravel* t = bulletTravel.get()) t->BulletSpeed = 10.0f;
    co_await NextFrame{};
    if (bulletTravel && !bulletTravel->isLastPartActive) StartActionCamera = true;
    if (TerroristController* soldier = TerroristController::Instance.get()) {
        soldier->walkSpeed = soldier->runSpeed = 0.0f;
        soldier->_walkSpeedAnim = soldier->_runSpeedAnim = 0.0f;
    }
    Log::info("Two by two");
}

void ActionCamera::bulletArrived()
{
    // The kill ends the slow motion: whatever it sets off next (the result
    // screen, its count-up) runs at normal speed.
    Time::setTimeScale(1.0f);
    arrivedAt_ = Time::unscaledTime();
    if (GameObject* canvas = CanvasObj.get()) canvas->setActive(true);
    if (GameObject* g = ActionGun.get()) g->setActive(false);
    if (GameObject* g = mainGun.get()) g->setActive(true);
}

void ActionCamera::deliverIfFlownPast(BulletTravel& travel)
{
    if (!struck_ || travel.Distance < struckDistance_ + kFlownPast) return;
    // The soldier stepped out of the bullet's line during the slow motion:
    // the shot had hit him, so he dies of it all the same.
    if (GameObject* part = struckPart_.get()) {
        Log::warning("The last bullet flew past its soldier; the kill is delivered where the shot struck");
        travel.impact(*part);
    }
}

void ActionCamera::deliverWithoutBullet()
{
    // A level with no bullet kind (or a bullet template without its flight)
    // has nothing to follow: the last enemy dies at once from the part the
    // player hit, or the part under the aim for a head shot.
    Log::warning("No bullet for the last shot; the kill is delivered at once");
    GameObject* part = targetObject.get();
    if (!part) {
        const ::Camera* main = MainCamera ? MainCamera->getComponent<::Camera>() : ::Camera::main();
        if (main) {
            const Transform& eye = main->transform();
            std::vector<RaycastHit> hits;
            Physics::raycastAll(eye.position(), eye.forward(), 2000.0f, hits, Physics::kDefaultRaycastLayers, QueryTriggers::Collide);
            part = nearestSoldierPart(hits, 2000.0f);
        }
    }
    StartActionCamera = false;
    handedBack_ = true;
    Time::setTimeScale(1.0f);
    if (!part) {
        Log::warning("The last shot found no soldier part");
        if (LevelController* level = LevelController::current()) level->isLastBullet = false;
        return;
    }
    killSoldierPart(*part, transform().position());
}

void ActionCamera::CameraSetting()
{
    handedBack_ = true;
    if (GameObject* cam = Camera.get()) cam->setActive(false);
    if (GameObject* main = MainCamera.get()) {
        main->setActive(true);
        if (::Camera* c = main->getComponent<::Camera>()) c->setEnabled(true);
    }
}

LONGSHOT_COMPONENT(ActionCamera)
{
    r.field("targetObject", &ActionCamera::targetObject);
    r.field("bubbleBullet", &ActionCamera::bubbleBullet);
    r.field("netBullet", &ActionCamera::netBullet);
    r.field("hangonBullet", &ActionCamera::hangonBullet);
    r.field("MainCamera", &ActionCamera::MainCamera);
    r.field("Camera", &ActionCamera::Camera);
    r.field("BulletParticles", &ActionCamera::BulletParticles);
    r.field("BulletInstTransform", &ActionCamera::BulletInstTransform);
    r.field("cameraInstTransform", &ActionCamera::cameraInstTransform);
    r.field("ShotDistance", &ActionCamera::ShotDistance);
    r.field("CanvasObj", &ActionCamera::CanvasObj);
    r.field("ActionGun", &ActionCamera::ActionGun);
    r.field("mainGun", &ActionCamera::mainGun);
    r.field("actioncamsettings", &ActionCamera::actioncamsettings);
    r.field("lastStepDistanceMini", &ActionCamera::lastStepDistanceMini);
    r.field("lastStepDistanceMaxi", &ActionCamera::lastStepDistanceMaxi);
    r.field("CamFoV", &ActionCamera::CamFoV);
    r.field("CamFOVSpeed", &ActionCamera::CamFOVSpeed);
    r.field("impactViewSeconds", &ActionCamera::impactViewSeconds);
    r.op("ActionCamCalling", &ActionCamera::ActionCamCalling);
    r.op("CameraSetting", &ActionCamera::CameraSetting);
}

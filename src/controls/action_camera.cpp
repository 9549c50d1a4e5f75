/*
 * Follows a shot's bullet with its own camera in slow motion, then hands the view back to the main
 * camera. A flight begins through startForShot or by StartActionCamera being set; Update then has
 * createBullet make the bullet, moves through the step table as the distance grows and counts the
 * flight time. BulletTravel carries the bullet, and bulletArrived, missionEnded or the time limit
 * closes the flight through endFlight. running_ covers the flight, arrived_ the look at the impact
 * after it, and handedBack_ the return of the view.
 */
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

// Shared by the freshly made bullet and the plain step, so with an empty table the bullet keeps
// its size from the first frame on.
constexpr float kBulletStartScale = 0.15f;
// A step written with no slow motion (0) would stop the bullet and the game
// for good; the slowest step still moves.
constexpr float kSlowestTimeScale = 0.02f;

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

void ActionCamera::startForShot(const CarriedShot& shot)
{
    // A second shot during a flight is dropped, so the target, gun and hit point of the first one
    // stay until it ends.
    if (running_) return;
    // A head hit leaves the target as it was; the bullet still flies to the head.
    if (shot.part && !shot.part->compareTag("Head")) targetObject.reset(shot.part);
    shotPart_.reset(shot.part);
    shotPoint_ = shot.point;
    shotMuzzle_ = shot.muzzle;
    shotGun_ = shot.gunNumber;
    // Tells createBullet whether shotMuzzle_ may serve as the start. A shot that hit no part
    // counts as no shot there and starts from a camera instead.
    hasShot_ = shot.part != nullptr;
    StartActionCamera = true;
    // Called here rather than left to Update: with running_ still false, Update would take the
    // raised flag for a scene trigger and clear the shot just stored.
    begin();
}

void ActionCamera::begin()
{
    // Each flight starts afresh; one that ended without a kill may be followed by another.
    running_ = true;
    arrived_ = false;
    creating_ = false;
    impactLogged_ = false;
    handedBack_ = false;
    loggedStep_ = 0;
    // Steps count from 1, and loggedStep_ starts at 0 so that the first step is logged too.
    CurrentStep = 1;
    flightSeconds_ = 0.0f;
    // cameraStep makes a new bullet only while this is empty, so a handle left from the last
    // flight would keep the next one from getting its own.
    bullet.reset();
    bulletTravel.reset();
    bubbleEnemy.reset();
}

::Camera* ActionCamera::bulletCamera() const
{
    GameObject* cam = Camera.get();
    return cam ? cam->getComponent<::Camera>() : nullptr;
}

// Turns the 1-based CurrentStep into a row of the table: step 1 reads row 0, step 3 reads row 2.
// The clamp keeps the index inside the table.
const ActionCamSettings& ActionCamera::step() const
{
    if (actioncamsettings.empty()) return plainStep();
    const int last = static_cast<int>(actioncamsettings.size()) - 1;
    return actioncamsettings[static_cast<std::size_t>(std::clamp(CurrentStep - 1, 0, last))];
}

void ActionCamera::Update()
{
    if (StartActionCamera && !running_) {
        // A scene trigger's start: no shot to carry.
        shotPart_.reset();
        hasShot_ = false;
        shotGun_ = 0;
        begin();
    }
    if (StartActionCamera) cameraStep();
    if (running_) watchFlightTime();
    // From here on it is the time after the impact; a flight that was abandoned or delivered
    // without a bullet leaves arrived_ false and stops here.
    if (!arrived_) return;
    afterImpactStep();
    if (GameObject* trapped = bubbleEnemy.get())
        if (GameObject* cam = Camera.get()) cam->transform().lookAt(trapped->transform().position());
    // Measured in unscaled time, so impactViewSeconds are real seconds whatever the time scale.
    // handedBack_ makes the switch happen once.
    if (!handedBack_ && Time::unscaledTime() - arrivedAt_ >= impactViewSeconds) CameraSetting();
}

void ActionCamera::cameraStep()
{
    if (!bullet && !creating_) {
        // Stays set until the next begin or abandonFlight, so one flight starts the routine once,
        // even while the bullet does not exist yet.
        creating_ = true;
        startRoutine(createBullet());
    }
    BulletTravel* travel = bulletTravel.get();
    GameObject* flying = bullet.get();
    if (!travel || !flying || travel->isLastPartActive) return;
    Traveldistance = travel->Distance;

    const int lastStep = static_cast<int>(actioncamsettings.size()) - 1;
    // Stepdistance is a percentage: with a ShotDistance of 200 and a Stepdistance of 25, the step
    // ends once the bullet has gone more than 50. At most one step is passed in a frame.
    if (CurrentStep < lastStep && Traveldistance > ShotDistance * (step().Stepdistance / 100.0f)) ++CurrentStep;
    // Read again because CurrentStep may just have moved on; the rest of the frame uses the new
    // step's values.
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
        // Covers a share of the remaining gap each frame: a dt of 0.02 and a CamMoveSpeed of 10
        // close 0.2 of it. The clamp keeps a long frame from overshooting the goal.
        t.setPosition(glm::mix(t.position(), bulletAt + CamPoistion, math::clamp01(dt * s.CamMoveSpeed)));
        if (s.isLookAt) t.lookAt(bulletAt);
    }
    // From the third step on the guns are swapped back. endFlight repeats the swap for flights
    // that end sooner.
    if (CurrentStep > 2) {
        if (GameObject* g = ActionGun.get()) g->setActive(false);
        if (GameObject* g = mainGun.get()) g->setActive(true);
    }
    // Written every frame, so the table's speed replaces the one createBullet gives at launch.
    travel->BulletSpeed = s.BulletSpeed;
    flying->transform().setLocalScale(s.StepBulletScale);
    if (::Camera* cam = bulletCamera())
        cam->fieldOfView = math::lerp(cam->fieldOfView, static_cast<float>(s.FieldOfView), math::clamp01(dt * s.CamFOVSpeed));
}

void ActionCamera::watchFlightTime()
{
    // Counted while the game runs, so a pause does not use the flight up.
    if (Time::timeScale() > 0.0f) flightSeconds_ += Time::unscaledDeltaTime();
    if (flightSeconds_ < maxFlightSeconds) return;
    Log::warning("The slow bullet took more than ", maxFlightSeconds, " s; the kill is delivered now");
    // When the bullet can still be made to arrive, the kill is left to it. Otherwise the flight is
    // dropped and the kill delivered directly, so the two ways do not both run.
    if (BulletTravel* travel = bulletTravel.get(); travel && travel->arriveNow()) return;
    // Has to come first: it brings the main camera back, which deliverWithoutBullet does not do
    // itself.
    abandonFlight();
    deliverWithoutBullet();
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
    // From the scene's start point, else the muzzle of the gun that fired, else the eye.
    Transform* start = BulletInstTransform.get();
    if (!start && !hasShot_)
        if (GameObject* main = MainCamera.get()) start = &main->transform();
    if (!start && !hasShot_)
        if (::Camera* main = ::Camera::main()) start = &main->transform();
    if (!start && !hasShot_) {
        deliverWithoutBullet();
        co_return;
    }
    // start can be null only when a shot is carried, so the muzzle position is valid whenever it
    // is used.
    const Vec3 from = start ? start->position() : shotMuzzle_;
    // Each shooting mode that is on makes its bullet, and a later one replaces an earlier one:
    // with bubble and net both on, the net bullet flies. A kind that is empty or yields no object
    // leaves the earlier bullet in place.
    const auto make = [&](const std::string& kind, const char* line) {
        if (kind.empty()) return;
        GameObject* made = SceneLoader::instantiate(kind, from);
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
    // Without a BulletTravel nothing would move the bullet or report its arrival. The cameras are
    // not switched yet at this point, so there is no view to give back.
    if (!travel) {
        if (made) destroy(made);
        bullet.reset();
        deliverWithoutBullet();
        co_return;
    }
    bulletTravel.reset(travel);
    if (GameObject* g = ActionGun.get()) g->setActive(true);
    if (GameObject* g = mainGun.get()) g->setActive(false);
    if (start) made->transform().setRotation(start->rotation());
    made->transform().setLocalScale(Vec3(kBulletStartScale));
    // The first point is the start of the path and needs a slot even if the template lists none.
    // It stays empty when the bullet leaves from the muzzle.
    if (travel->BulletPoints.empty()) travel->BulletPoints.resize(1);
    travel->BulletPoints[0].reset(start);
    travel->target.reset(targetObject.get());
    travel->acamera.reset(this);
    travel->gunNumber = shotGun_;
    // The shot's ray decided the kill: the bullet flies to where it hit.
    if (GameObject* part = shotPart_.get()) travel->flyTo(*part, shotPoint_);

    const Transform& heading = made->transform();
    if (GameObject* cam = Camera.get()) {
        cam->setActive(true);
        // Without a start point of its own the camera begins 1.5 behind the bullet and 0.3 above
        // it, close to the plain step's offset.
        const Transform* camStart = cameraInstTransform.get();
        cam->transform().setPosition(camStart ? camStart->position()
                                              : from - heading.forward() * 1.5f + Vec3(0, 0.3f, 0));
        cam->transform().lookAt(heading.position());
    }
    // Only the Camera component is turned off; the object stays active along with whatever else it
    // carries.
    if (GameObject* main = MainCamera.get())
        if (::Camera* c = main->getComponent<::Camera>()) c->setEnabled(false);
    if (GameObject* canvas = CanvasObj.get()) canvas->setActive(false);

    co_await WaitForSeconds(0.0015f);
    if (!BulletParticles.empty()) SceneLoader::instantiate(BulletParticles, from);
    if (BulletTravel* t = bulletTravel.get()) t->BulletSpeed = 10.0f;
    co_await NextFrame{};
    // A point-blank bullet may have arrived already, and given everything back.
    if (!running_ || !bulletTravel || bulletTravel->isLastPartActive) co_return;
    StartActionCamera = true;
    // The speeds are saved once per flight. Saving again while slowed_ is set would store the
    // zeros written below, and endFlight would then restore a soldier that cannot move.
    if (TerroristController* soldier = TerroristController::Instance.get(); soldier && !slowed_) {
        slowed_.reset(soldier);
        slowedWalk_ = soldier->walkSpeed;
        slowedRun_ = soldier->runSpeed;
        slowedWalkAnim_ = soldier->_walkSpeedAnim;
        slowedRunAnim_ = soldier->_runSpeedAnim;
        soldier->walkSpeed = soldier->runSpeed = 0.0f;
        soldier->_walkSpeedAnim = soldier->_runSpeedAnim = 0.0f;
    }
    Log::info("Two by two");
}

// Leaves the bullet camera on: Update keeps it at the impact until impactViewSeconds have passed,
// and then calls CameraSetting.
void ActionCamera::bulletArrived()
{
    // The kill ends the slow motion: whatever it sets off next (the result
    // screen, its count-up) runs at normal speed.
    arrived_ = true;
    arrivedAt_ = Time::unscaledTime();
    endFlight();
}

void ActionCamera::missionEnded()
{
    // After an arrival running_ is already false, so a mission that ends through the kill does not
    // cut the impact view short.
    if (!running_) return;
    Log::info("The mission ended during the bullet camera's flight");
    abandonFlight();
}

void ActionCamera::OnDisable()
{
    // Only the process-wide time scale outlives the scene; the rest goes with it.
    if (!running_) return;
    running_ = false;
    StartActionCamera = false;
    if (Time::timeScale() > 0.0f) Time::setTimeScale(1.0f);
}

// Puts back the game's speed, canvas, guns and soldier speeds but not the cameras, because after
// an arrival the bullet camera still has the impact to show.
void ActionCamera::endFlight()
{
    running_ = false;
    StartActionCamera = false;
    if (Time::timeScale() > 0.0f) Time::setTimeScale(1.0f);
    if (GameObject* canvas = CanvasObj.get()) canvas->setActive(true);
    if (GameObject* g = ActionGun.get()) g->setActive(false);
    if (GameObject* g = mainGun.get()) g->setActive(true);
    // The soldiers act again (those the flight did not take).
    if (LevelController* level = LevelController::current()) level->isLastBullet = false;
    // The soldier may have died in the flight; the handle is then empty and there is nothing to
    // restore.
    if (TerroristController* soldier = slowed_.get()) {
        soldier->walkSpeed = slowedWalk_;
        soldier->runSpeed = slowedRun_;
        soldier->_walkSpeedAnim = slowedWalkAnim_;
        soldier->_runSpeedAnim = slowedRunAnim_;
    }
    slowed_.reset();
}

// Ends a flight without a kill. arrived_ stays false, so no impact view follows and the main
// camera returns at once.
void ActionCamera::abandonFlight()
{
    stopAllRoutines();  // a bullet still being made
    creating_ = false;
    if (GameObject* made = bullet.get()) destroy(made);
    bullet.reset();
    bulletTravel.reset();
    endFlight();
    CameraSetting();
}

void ActionCamera::deliverWithoutBullet()
{
    // Nothing to follow (a level with no bullet kind, a bullet template
    // without its flight, a flight that ran out of time): the last enemy dies
    // at once from the part the shot hit, else the part under the aim.
    Log::warning("No bullet for the last shot; the kill is delivered at once");
    GameObject* part = shotPart_.get();
    if (!part) part = targetObject.get();
    if (!part) {
        const ::Camera* main = MainCamera ? MainCamera->getComponent<::Camera>() : ::Camera::main();
        if (main) {
            const Transform& eye = main->transform();
            std::vector<RaycastHit> hits;
            Physics::raycastAll(eye.position(), eye.forward(), 2000.0f, hits, Physics::kDefaultRaycastLayers, QueryTriggers::Collide);
            part = nearestSoldierPart(hits, 2000.0f);
        }
    }
    handedBack_ = true;
    // Ends the flight before the kill, so what the kill sets off runs at normal speed, and a
    // missionEnded it brings about finds no flight to abandon.
    endFlight();
    if (!part) {
        Log::warning("The last shot found no soldier part");
        return;
    }
    killSoldierPart(*part, transform().position(), shotGun_, PartKill::OwnDeath);
}

void ActionCamera::CameraSetting()
{
    // Set first and on every call, so that Update's timer does not switch the cameras a second
    // time when this was called from elsewhere.
    handedBack_ = true;
    if (GameObject* cam = Camera.get()) cam->setActive(false);
    if (GameObject* main = MainCamera.get()) {
        // Both are needed: the object may be inactive, and createBullet turned off its Camera
        // component, which activating the object does not turn on again.
        main->setActive(true);
        if (::Camera* c = main->getComponent<::Camera>()) c->setEnabled(true);
    }
}

// Registers the scene's settings and the two methods that can be called by name. The state of a
// flight, such as running_ or the carried shot, is left out because begin and startForShot set it.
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
    r.field("maxFlightSeconds", &ActionCamera::maxFlightSeconds);
    r.op("ActionCamCalling", &ActionCamera::ActionCamCalling);
    r.op("CameraSetting", &ActionCamera::CameraSetting);
}

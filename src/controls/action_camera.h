// ActionCamera: the slow-motion bullet camera. The shot at the last enemy of
// the quota starts it; it creates the level's special bullet at the muzzle,
// aimed at the point the shot's ray hit, follows it through a table of steps
// chosen by the distance flown, and once the bullet has delivered the kill it
// looks at the trapped enemy, resumes normal time and hands the view back to
// the gameplay camera. However the flight ends (the kill, its time limit, the
// mission ending under it) normal time, the HUD and the soldiers come back.
#pragma once

#include "controls/action_cam_settings.h"
#include "mission/bullet_camera.h"

#include <string>
#include <vector>

class BulletTravel;
class Camera;
class TerroristController;

class ActionCamera : public BulletCamera {
public:
    Ref<GameObject> targetObject;  // the body part that was hit
    std::string bubbleBullet, netBullet, hangonBullet;  // bullet templates by level kind
    Ref<GameObject> MainCamera;  // the gameplay camera
    Ref<GameObject> Camera;      // the bullet camera, inactive until the sequence starts
    std::string BulletParticles;  // muzzle particles template
    Ref<Transform> BulletInstTransform;  // where the bullet starts (default: the gameplay camera)
    Ref<Transform> cameraInstTransform;  // where the bullet camera starts
    Vec3 CamPoistion{0, 0, 0};
    bool StartActionCamera = false;
    Ref<GameObject> bullet;
    Ref<BulletTravel> bulletTravel;
    float ShotDistance = 50.0f;
    float Traveldistance = 0.0f;
    int CurrentStep = 1;  // 1-based
    Ref<GameObject> CanvasObj;  // the gameplay HUD, hidden during the flight
    Ref<GameObject> ActionGun, mainGun;
    Ref<GameObject> bubbleEnemy;  // the trapped enemy created at impact
    std::vector<ActionCamSettings> actioncamsettings;
    float lastStepDistanceMini = 0.0f, lastStepDistanceMaxi = 0.0f;
    float CamFoV = 40.0f;
    float CamFOVSpeed = 1.0f;
    float impactViewSeconds = 2.0f;  // real seconds the trapped enemy is shown
    // Real seconds of running game a flight may take; then the kill is
    // delivered at once (a step table too slow, a bullet that lost its way).
    float maxFlightSeconds = 12.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    bool isStarted() const override { return StartActionCamera; }
    void startForShot(const CarriedShot& shot) override;
    // A scene trigger's start: no shot, so the bullet flies along the start's aim.
    void ActionCamCalling() { StartActionCamera = true; }
    // The bullet has reached its target: normal time again, HUD and gun back.
    void bulletArrived() override;
    // The mission ended during the flight: no kill; the game and HUD come back.
    void missionEnded() override;
    void trappedEnemyPlaced(GameObject* trapped) override { bubbleEnemy.reset(trapped); }
    // Back to the gameplay camera.
    void CameraSetting() override;

private:
    void begin();
    Routine createBullet();
    void cameraStep();
    void afterImpactStep();
    void watchFlightTime();
    const ActionCamSettings& step() const;
    void deliverWithoutBullet();
    void endFlight();
    void abandonFlight();
    ::Camera* bulletCamera() const;

    // The shot being carried (none for a scene trigger's start).
    Ref<GameObject> shotPart_;
    Vec3 shotPoint_{0, 0, 0}, shotMuzzle_{0, 0, 0};
    int shotGun_ = 0;
    bool hasShot_ = false;

    // The soldier slowed to a stop for the flight, and its speeds before.
    Ref<TerroristController> slowed_;
    float slowedWalk_ = 0.0f, slowedRun_ = 0.0f, slowedWalkAnim_ = 0.0f, slowedRunAnim_ = 0.0f;

    bool running_ = false;  // from the start until the flight ends, whichever way
    bool arrived_ = false;
    bool creating_ = false;
    bool impactLogged_ = false;
    bool handedBack_ = false;
    int loggedStep_ = 0;
    float flightSeconds_ = 0.0f;  // real time of running game since the start
    float arrivedAt_ = 0.0f;  // unscaled time of the impact
};

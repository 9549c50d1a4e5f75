// ActionCamera: the slow-motion bullet camera. The shot at the last enemy of
// the quota starts it; it creates the level's special bullet at the muzzle,
// follows it through a table of steps chosen by the distance flown, and once
// the bullet has delivered the kill it looks at the trapped enemy, resumes
// normal time and hands the view back to the gameplay camera.
#pragma once

#include "controls/action_cam_settings.h"
#include "mission/bullet_camera.h"

#include <string>
#include <vector>

class BulletTravel;
class Camera;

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

    void Awake() override;
    void Start() override;
    void Update() override;

    bool isStarted() const override { return StartActionCamera; }
    void startForShot(GameObject* target) override;
    void sendBulletTo(GameObject* part, const Vec3& point) override;
    void ActionCamCalling() { StartActionCamera = true; }
    // The bullet has reached its target: normal time again, HUD and gun back.
    void bulletArrived() override;
    void trappedEnemyPlaced(GameObject* trapped) override { bubbleEnemy.reset(trapped); }
    // Back to the gameplay camera.
    void CameraSetting() override;

private:
    Routine createBullet();
    void cameraStep();
    void afterImpactStep();
    const ActionCamSettings& step() const;
    void deliverWithoutBullet();
    void deliverIfFlownPast(BulletTravel& travel);
    ::Camera* bulletCamera() const;

    bool creating_ = false;
    bool impactLogged_ = false;
    bool handedBack_ = false;
    int loggedStep_ = 0;
    float arrivedAt_ = 0.0f;  // unscaled time of the impact
    // Where the shot struck: the bullet flies there, and one that flew past
    // it (the soldier stepped out of its line) still delivers the kill there.
    Ref<GameObject> struckPart_;
    Vec3 struckPoint_{0, 0, 0};
    bool struck_ = false;
    float struckDistance_ = 0.0f;
};

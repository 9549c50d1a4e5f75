// The soldiers of the campaign's levels, watched in play in the real Gameplay
// scene: each one does what his class and his first behaviour say. Patrols
// walk every point of their round, runners reach their post, lookouts turn to
// the player and roof men stay on their roof, the ones told to aim at the
// player shoot before any alarm (and nobody else does), and once alerted
// chiefs, commanders and tactical soldiers move between their points and
// every soldier's shots reach the player; rocket men send rockets that go off
// on him. The agent cannot fall here, so the soldiers show all they do.
#include "gameplay_scenario.h"

#include "characters/rocket_launcher.h"
#include "characters/soldier_rocket.h"
#include "platform/core/time.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_switcher.h"
#include "platform/nav/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

namespace {

constexpr float kReach = 0.75f;  // a walker halts within half a metre of his point
constexpr float kMuzzleReach = 0.6f;

// The points of one of a soldier's lists, and how near he came to each.
struct Points {
    std::vector<Vec3> at;
    std::vector<bool> reached;
    std::vector<float> closest;

    void read(const std::vector<Ref<Transform>>& refs)
    {
        for (const Ref<Transform>& r : refs)
            if (r) at.push_back(r->position());
        reached.assign(at.size(), false);
        closest.assign(at.size(), 1e9f);
    }
    // Across the ground: the navmesh lies a little above or below a point set on a floor.
    void visit(const Vec3& p)
    {
        for (std::size_t i = 0; i < at.size(); ++i) {
            const float d = glm::length(Vec2(p.x - at[i].x, p.z - at[i].z));
            closest[i] = std::min(closest[i], d);
            if (d <= kReach && std::abs(p.y - at[i].y) < 0.5f) reached[i] = true;
        }
    }
    bool all() const { return std::all_of(reached.begin(), reached.end(), [](bool b) { return b; }); }
    bool any() const { return std::any_of(reached.begin(), reached.end(), [](bool b) { return b; }); }
    std::string nearest() const
    {
        std::ostringstream out;
        for (std::size_t i = 0; i < closest.size(); ++i) out << (i ? ", " : "came within ") << closest[i] << " m";
        return out.str();
    }
};

// What one soldier was seen doing.
struct Watched {
    Ref<TerroristController> soldier;
    std::string name;
    Enemies kind = Enemies::Select;
    Behave first = Behave::Select;
    Vec3 start{0, 0, 0};
    Points walking, alert, cover, moveWhileFire;
    float minY = 1e9f, maxY = -1e9f;
    float calmFacingError = 180.0f;  // degrees off the player, last seen before the alarm
    float calmDrift = 0.0f;          // furthest from the start before the alarm
    bool offMesh = false;
    int shotsBeforeAlarm = 0, shotsAfterAlarm = 0;  // that reached the player (a tracer flew)
    bool sawBehave[17] = {};
    Ref<RocketLauncher> launcher;
    int rockets = 0;
};

bool calm(const TerroristController& s) { return s.canAlertOther; }

float yawError(const Transform& t, const Vec3& target)
{
    const Vec3 f = t.forward();
    const Vec3 d = target - t.position();
    const float a = std::atan2(f.x, f.z), b = std::atan2(d.x, d.z);
    float e = glm::degrees(b - a);
    while (e > 180.0f) e -= 360.0f;
    while (e < -180.0f) e += 360.0f;
    return std::abs(e);
}

class LevelInPlay {
public:
    explicit LevelInPlay(int level) : s_(level)
    {
        s_.level().levelTimer = 3600.0f;  // the watch outlasts any countdown
        // Blast damage reaches the mission through the player's body: count it on the way.
        PlayerBody* body = s_.gc().fpsPlayer.get();
        auto reported = body->damageReported;
        body->damageReported = [this, reported](float damage) {
            blastDamage_ += damage;
            if (reported) reported(damage);
        };
        note();  // where each soldier stands as the level opens, before his set-up
        s_.startMission();
        s_.selectWeapon(3);
        s_.input().zoomHold = true;
    }

    GameplayScenario& scenario() { return s_; }
    std::vector<Watched>& watched() { return watched_; }
    float calmDamage() const { return calmDamage_; }
    float blastDamage() const { return blastDamage_; }

    // Steps the mission and notes what every soldier does; calm counts the player's damage.
    void watch(float seconds, bool countAsCalm)
    {
        const double end = Time::timeAsDouble() + seconds;
        while (Time::timeAsDouble() < end && !s_.ended()) {
            s_.world().step();
            note();
            const float lost = 100.0f - s_.gc().playerHP;
            if (countAsCalm) calmDamage_ += lost;
            s_.gc().playerHP = 100.0f;
        }
    }

    // One shot into the sky: every soldier that is set up hears it.
    void alarm()
    {
        s_.aimAt(s_.eye().position() + Vec3(0, 50, 10));
        s_.input().fireHold = true;
        watch(0.6f, false);
        s_.input().fireHold = false;
        watch(0.2f, false);
    }

    // Head shots at the live soldiers until the kill count reaches `kills`.
    void killUntil(int kills, float maxSeconds)
    {
        const double end = Time::timeAsDouble() + maxSeconds;
        while (s_.level().killedEnemies < kills && Time::timeAsDouble() < end && !s_.ended()) {
            auto live = s_.liveSoldiers();
            if (live.empty()) {
                watch(0.5f, false);
                continue;
            }
            Ref<TerroristController> target(live.front());
            while (target && !target->dead && Time::timeAsDouble() < end) {
                s_.aimAt(GameplayScenario::zoneCentre(*target, "Head"));
                s_.input().fireHold = !s_.input().fireHold;
                Weapon* gun = GameObject::find("Weapons")->getComponent<WeaponSwitcher>()->currentWeaponComponent();
                s_.input().reloadPress = gun && gun->bulletsLeft == 0;
                watch(1.0f / 60.0f, false);
            }
            s_.input().fireHold = false;
            watch(0.1f, false);
        }
    }

private:
    void note()
    {
        const Vec3 aimPoint = GameObject::findWithTag("BulletPoint")->transform().position();
        // New tracers stand at the muzzle that fired them until their first frame.
        std::vector<Vec3> tracers;
        std::erase_if(seenTracers_, [](const Ref<GameObject>& t) { return !t; });
        for (GameObject* o : Engine::get().objects()) {
            if (o->name != "SoldierTracer") continue;
            const auto same = [o](const Ref<GameObject>& t) { return t.get() == o; };
            if (std::any_of(seenTracers_.begin(), seenTracers_.end(), same)) continue;
            seenTracers_.emplace_back(o);
            tracers.push_back(o->transform().position());
        }
        for (TerroristController* s : findObjectsOfType<TerroristController>()) {
            if (s->dead) continue;
            Watched& w = entryOf(*s);
            const Transform& t = s->transform();
            const Vec3 p = t.position();
            w.minY = std::min(w.minY, p.y);
            w.maxY = std::max(w.maxY, p.y);
            w.offMesh |= s->navAgent && !s->navAgent->isOnNavMesh();
            w.walking.visit(p);
            w.alert.visit(p);
            w.cover.visit(p);
            w.moveWhileFire.visit(p);
            w.sawBehave[static_cast<int>(s->CurrentBehave)] = true;
            if (w.launcher) w.rockets = w.launcher->rocketsFired();
            if (calm(*s)) {
                w.calmFacingError = yawError(t, aimPoint);
                w.calmDrift = std::max(w.calmDrift, glm::length(p - w.start));
            }
        }
        // A tracer is the shot of the soldier whose muzzle is nearest (he may have turned since).
        for (const Vec3& tracer : tracers) {
            Watched* shooter = nullptr;
            float nearest = kMuzzleReach;
            for (Watched& w : watched_) {
                const TerroristController* s = w.soldier.get();
                if (!s || !s->bulletSpawnPoint) continue;
                const float d = glm::length(tracer - s->bulletSpawnPoint->position());
                if (d < nearest) nearest = d, shooter = &w;
            }
            if (shooter) ++(calm(*shooter->soldier) ? shooter->shotsBeforeAlarm : shooter->shotsAfterAlarm);
        }
    }

    Watched& entryOf(TerroristController& s)
    {
        for (Watched& w : watched_)
            if (w.soldier.get() == &s) return w;
        Watched& w = watched_.emplace_back();
        w.soldier.reset(&s);
        w.name = s.gameObject().name;
        w.kind = s.TypeOfEnemies;
        w.first = s.CurrentBehave;
        w.start = s.transform().position();
        w.walking.read(s.WalkingPoints);
        w.alert.read(s.AlertPoints);
        w.cover.read(s.CoverPoints);
        w.moveWhileFire.read(s.MoveWhileFire);
        w.launcher.reset(s.gameObject().getComponentInChildren<RocketLauncher>());
        return w;
    }

    GameplayScenario s_;
    std::vector<Watched> watched_;
    std::vector<Ref<GameObject>> seenTracers_;  // alive, so a new tracer is never taken for an old one
    float calmDamage_ = 0.0f;
    float blastDamage_ = 0.0f;
};

bool shootsBeforeTheAlarm(Behave b)
{
    return b == Behave::AIMING_PLAYER || b == Behave::AggressiveBeh || b == Behave::AIMING_WALKING_PLAYER ||
           b == Behave::AIMING_RUNING_PLAYER;
}

// What the soldier's first behaviour promises before any alarm.
void checkFirstBehaviour(const Watched& w)
{
    SCOPED_TRACE(w.name);
    switch (w.first) {
    case Behave::WALKING:
        ASSERT_GE(w.walking.at.size(), 2u) << "a patrol needs a round of points";
        EXPECT_TRUE(w.walking.all()) << "the patrol walks every point of his round; " << w.walking.nearest();
        break;
    case Behave::AIMING_WALKING:
    case Behave::AIMING_WALKING_PLAYER:
        ASSERT_FALSE(w.walking.at.empty());
        EXPECT_TRUE(w.walking.reached[0]) << "he walks to his point; " << w.walking.nearest();
        EXPECT_GT(glm::length(w.walking.at[0] - w.start), 3.0f) << "a walk worth the name";
        break;
    case Behave::RUNING:
    case Behave::AIMING_RUNING:
    case Behave::AIMING_RUNING_PLAYER:
        ASSERT_FALSE(w.alert.at.empty());
        EXPECT_TRUE(w.alert.reached[0]) << "he runs to his first alert point; " << w.alert.nearest();
        break;
    case Behave::StandingRoof:
    case Behave::Crouching:
        EXPECT_LT(w.calmFacingError, 10.0f) << "he turns to keep the player in view";
        EXPECT_LT(w.calmDrift, 0.3f) << "on the spot";
        break;
    case Behave::STANDING:
    case Behave::AIMING_RANDOM:
        EXPECT_LT(w.calmDrift, 0.3f) << "he keeps his post until the alarm";
        break;
    default: break;
    }
    if (shootsBeforeTheAlarm(w.first)) {
        EXPECT_GT(w.shotsBeforeAlarm, 0) << "he has the player in his sights";
    } else {
        EXPECT_EQ(w.shotsBeforeAlarm, 0) << "he holds his fire until the alarm";
    }
}

// What the soldier's class does once the alarm went.
void checkClass(const Watched& w)
{
    SCOPED_TRACE(w.name);
    if (w.kind != Enemies::rocketLauncher) {
        EXPECT_GT(w.shotsAfterAlarm, 0) << "his shots reach the player";
    }
    EXPECT_FALSE(w.offMesh);
    switch (w.kind) {
    case Enemies::Roof:
        EXPECT_GT(w.start.y, 2.0f) << "a roof man stands on a roof";
        EXPECT_LT(w.maxY - w.minY, 0.2f) << "and stays up there";
        EXPECT_TRUE(w.sawBehave[static_cast<int>(Behave::StandingRoof)]);
        break;
    case Enemies::Ranger: EXPECT_TRUE(w.sawBehave[static_cast<int>(Behave::StandingRoof)]); break;
    case Enemies::Chief:
        ASSERT_GE(w.alert.at.size(), 2u);
        EXPECT_TRUE(w.alert.all()) << "the chief moves between his alert points; " << w.alert.nearest();
        break;
    case Enemies::Commandor:
        EXPECT_TRUE(w.sawBehave[static_cast<int>(Behave::AggressiveBeh)]);
        EXPECT_TRUE(w.alert.all()) << "the commander moves between his alert points; " << w.alert.nearest();
        break;
    case Enemies::Soldier:
        if (!w.alert.at.empty()) {
            EXPECT_TRUE(w.alert.reached[0]) << "he runs to his post; " << w.alert.nearest();
        }
        break;
    case Enemies::rocketLauncher:
        EXPECT_GE(w.rockets, 1) << "his launcher fires";
        break;
    case Enemies::Tactical:
        EXPECT_TRUE(w.alert.any()) << "he steps out to fire; " << w.alert.nearest();
        EXPECT_TRUE(w.cover.any()) << "and falls back to cover; " << w.cover.nearest();
        break;
    case Enemies::TacticalExpert:
        EXPECT_TRUE(w.moveWhileFire.all()) << "he walks between his firing spots; " << w.moveWhileFire.nearest();
        break;
    default: break;
    }
}

class SoldiersInPlay : public ::testing::TestWithParam<int> {};

TEST_P(SoldiersInPlay, EachDoesWhatHisClassAndFirstBehaviourSay)
{
    const int number = GetParam();
    LevelInPlay play(number);
    LevelController& level = play.scenario().level();
    play.watch(30.0f, true);
    play.alarm();
    play.watch(45.0f, false);
    // A wave level: thin the ranks until the next wave comes, watch it calm, then alarm it.
    for (std::size_t wave = 1; level.isWavesMeta && wave < level.waves.size(); ++wave) {
        play.killUntil(level.wavesSpawningIndex[wave], 120.0f);
        ASSERT_TRUE(level.waves[wave] && level.waves[wave]->activeSelf()) << "wave " << wave;
        play.watch(25.0f, true);
        play.alarm();
        play.watch(45.0f, false);
    }
    ASSERT_FALSE(play.scenario().ended()) << "the watch ended early";

    bool anyShootsFirst = false;
    for (const Watched& w : play.watched()) {
        checkFirstBehaviour(w);
        checkClass(w);
        anyShootsFirst |= shootsBeforeTheAlarm(w.first);
    }
    if (anyShootsFirst) {
        EXPECT_GT(play.calmDamage(), 0.0f);
    } else {
        EXPECT_EQ(play.calmDamage(), 0.0f) << "nobody hurts the player before the alarm";
    }
    const bool rockets = std::any_of(play.watched().begin(), play.watched().end(),
                                     [](const Watched& w) { return w.kind == Enemies::rocketLauncher; });
    if (rockets) {
        EXPECT_GT(play.blastDamage(), 0.0f) << "rockets go off on the player";
    } else {
        EXPECT_EQ(play.blastDamage(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, SoldiersInPlay, ::testing::Range(1, 8),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

// Every class that fights and every first behaviour a designer can give is
// used by at least one of the campaign's first seven levels.
TEST(CampaignSoldiers, TheFirstSevenLevelsUseEveryClassAndBehaviour)
{
    std::set<Enemies> kinds;
    std::set<Behave> behaviours;
    for (int number = 1; number <= 7; ++number) {
        GameplayScenario s(number);
        // Waves too: every soldier of the level, active or not.
        std::vector<TerroristController*> all;
        s.gc().levelObj->getComponentsInChildren(all, true);
        for (const TerroristController* soldier : all) {
            kinds.insert(soldier->TypeOfEnemies);
            behaviours.insert(soldier->CurrentBehave);
        }
    }
    const std::pair<Enemies, const char*> fighting[] = {
        {Enemies::Chief, "Chief"},       {Enemies::Commandor, "Commandor"},
        {Enemies::Soldier, "Soldier"},   {Enemies::Ranger, "Ranger"},
        {Enemies::Roof, "Roof"},         {Enemies::rocketLauncher, "rocketLauncher"},
        {Enemies::Tactical, "Tactical"}, {Enemies::TacticalExpert, "TacticalExpert"}};
    for (const auto& [kind, name] : fighting) EXPECT_TRUE(kinds.count(kind)) << "no " << name << " in levels 1-7";
    const std::pair<Behave, const char*> first[] = {
        {Behave::STANDING, "STANDING"},
        {Behave::AIMING_RANDOM, "AIMING_RANDOM"},
        {Behave::AIMING_PLAYER, "AIMING_PLAYER"},
        {Behave::Crouching, "Crouching"},
        {Behave::WALKING, "WALKING"},
        {Behave::RUNING, "RUNING"},
        {Behave::AIMING_WALKING, "AIMING_WALKING"},
        {Behave::AIMING_WALKING_PLAYER, "AIMING_WALKING_PLAYER"},
        {Behave::AIMING_RUNING, "AIMING_RUNING"},
        {Behave::AIMING_RUNING_PLAYER, "AIMING_RUNING_PLAYER"},
        {Behave::StandingRoof, "StandingRoof"},
        {Behave::AggressiveBeh, "AggressiveBeh"}};
    for (const auto& [behave, name] : first) EXPECT_TRUE(behaviours.count(behave)) << "no " << name << " in levels 1-7";
}

}  // namespace

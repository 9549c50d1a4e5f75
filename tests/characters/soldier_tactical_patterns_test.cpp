// The "Tactical" soldier's patterns as tables: configuration in, the steps it
// takes out, traced in simulated time as letters:
//   a  heads for an alert point      c  heads for a cover point
//   F  starts firing                 d  crouches
//   L  peeks out left                R  peeks out right
// Every draw is a one-value range ([1, 2) is always 1 s) so the traces are exact.
#include "soldier_scene.h"

#include "characters/soldier_animation.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"

namespace {


const Vec3 kAlert0{3, 0, 6}, kAlert1{-3, 0, 6}, kCover0{4, 0, 10}, kCover1{-4, 0, 10};


struct Trace {
    std::string steps;
    std::vector<double> fireStarts;  // simulated time of every F
};

class Tracer {
public:
    explicit Tracer(TerroristController& s) : s_(s) {}
    void sample(Trace& out)
    {
        Animator& anim = *s_.Anim;
        edge(out, s_.isShooting(), shooting_, 'F');
        edge(out, anim.GetBool(soldier_anim::isCrouch), crouched_, 'd');
        edge(out, anim.GetBool(soldier_anim::isCoverLeft), left_, 'L');
        edge(out, anim.GetBool(soldier_anim::isCoverRight), right_, 'R');
        const Vec3 to = s_.navAgent->destination();
        if (!math::approxEqual(to, destination_)) {
            destination_ = to;
            for (const Vec3& a : {kAlert0, kAlert1})
                if (math::approxEqual(to, a)) out.steps += 'a';
            for (const Vec3& c : {kCover0, kCover1})
                if (math::approxEqual(to, c)) out.steps += 'c';
        }
    }

private:
    void edge(Trace& out, bool now, bool& was, char letter)
    {
        if (now && !was) {
            out.steps += letter;
            if (letter == 'F') out.fireStarts.push_back(Time::timeAsDouble());
        }
        was = now;
    }
    TerroristController& s_;
    bool shooting_ = false, crouched_ = false, left_ = false, right_ = false;
    Vec3 destination_{1e6f, 0, 0};
};

// Loads the scene, alerts its soldier past his set-up and traces his steps
// for the given simulated seconds (or until he dies).
class SoldierTacticalPatternsTest : public SoldierTest {
protected:
    Trace traceAlerted(const SoldierScene& scene, float seconds)
    {
        load(scene);
        gc().startMissionOnClick();
        pastSetUp();
        TerroristController& s = soldier();
        s.getAlert();
        Trace trace;
        Tracer tracer(s);
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames && !s.isDeadEnemy; ++i) {
            w().step();
            tracer.sample(trace);
        }
        return trace;
    }
};

struct PatternCase {
    const char* name;
    std::string fields;
    std::string expectedPrefix;
};

class TacticalPatterns : public SoldierTacticalPatternsTest,
                         public ::testing::WithParamInterface<PatternCase> {
protected:
    Trace play(const std::string& fields, float seconds)
    {
        SoldierScene scene;
        scene.soldiers[0].fields = R"("TypeOfEnemies": "Tactical", "CurrentBehave": "STANDING", "fireRate": 0.3,
            "FireClipSize": 1000, "AttackDelay": [1, 2], "CoverDelay": [1, 2], "FireTime": [1, 2],
            "AlertPoints": [)" + ref("A0") + ", " + ref("A1") + R"(], "CoverPoints": [)" + ref("C0") + ", " +
                                   ref("C1") + "], " + fields;
        scene.extraObjects = point("A0", kAlert0) + ", " + point("A1", kAlert1) + ", " + point("C0", kCover0) +
                             ", " + point("C1", kCover1);
        return traceAlerted(scene, seconds);
    }
};

TEST_P(TacticalPatterns, TakesTheStepsItsPatternsSay)
{
    const PatternCase& c = GetParam();
    const Trace trace = play(c.fields, 30.0f);
    EXPECT_EQ(trace.steps.substr(0, c.expectedPrefix.size()), c.expectedPrefix) << "whole trace: " << trace.steps;
}

// Each leg: heads for an alert point (a), fires on arrival (F); then Hide_And_Fire
// says hold (crouch d, fire F again, crouch d before the next leg) or cover
// (c, crouch d at cover when Up_Down says 1).
INSTANTIATE_TEST_SUITE_P(
    Legs, TacticalPatterns,
    ::testing::Values(
        PatternCase{"HoldThenCoverAlternate", R"("PingPong": true, "Hide_And_Fire": [1, 0], "Up_Down": [1])",
                    "aFdFd" "aFcd" "aFdFd" "aFcd"},
        PatternCase{"AlwaysCover", R"("PingPong": true, "Hide_And_Fire": [0], "Up_Down": [1])", "aFcd" "aFcd" "aFcd"},
        // The crouch before the next leg is undone by the run that starts in the same frame,
        // so only Up_Down's crouches at cover show: the first arrival of every three.
        PatternCase{"CrouchEveryThirdCover", R"("PingPong": true, "Hide_And_Fire": [0], "Up_Down": [1, 0, 0])",
                    "aFcd" "aFc" "aFc" "aFcd" "aFc"},
        // Sent to cover first it crouches there; going to cover first also keeps it from the
        // alert points for good, so it fights from cover to cover, crouching between legs.
        PatternCase{"StartsInCover", R"("PingPong": true, "OnStartGoCover": true, "Hide_And_Fire": [0], "Up_Down": [0])",
                    "cd" "cd" "Fcd" "Fcd" "F"},
        // After cover it stops running to alert points and fires from where it is.
        PatternCase{"HidesThenFiresFromCover",
                    R"("PingPong": true, "HideFireAfterCover": true, "Hide_And_Fire": [0], "Up_Down": [0])",
                    "aFcdFcdFcd"},
        // After its first cover it goes between the alert and the cover point for good, never crouching with Up_Down 0.
        PatternCase{"CoverThenAttackForGood",
                    R"("PingPong": true, "AttackCoverThenAttack": true, "Hide_And_Fire": [0], "Up_Down": [0])",
                    "aFc" "aFc" "aFc"},
        PatternCase{"PeeksAfterCover",
                    R"("PingPong": true, "AttackToCover_Hide": true, "Hide_And_Fire": [0], "CoverInOut": [1, 0], "Up_Down": [0])",
                    "aFc" "RF" "LF" "RF"}),
    [](const ::testing::TestParamInfo<PatternCase>& tp) { return std::string(tp.param.name); });

TEST_F(SoldierTacticalPatternsTest, FiresWhileRunningOnlyWhenToldTo)
{
    for (const bool fireWhileRunning : {false, true}) {
        SCOPED_TRACE(fireWhileRunning ? "isFireWhileRunning" : "waits for arrival");
        if (fireWhileRunning) freshWorld();
        SoldierScene scene;
        scene.soldiers[0].fields = std::string(R"("TypeOfEnemies": "Tactical", "CurrentBehave": "STANDING",
            "FireTime": [3, 4], "AttackDelay": [1, 2], "Hide_And_Fire": [1], "isFireWhileRunning": )") +
                                   (fireWhileRunning ? "true" : "false") + R"(, "AlertPoints": [)" + ref("A0") + "]";
        scene.extraObjects = point("A0", {12, 0, 14});
        load(scene);
        gc().startMissionOnClick();
        pastSetUp();
        TerroristController& s = soldier();
        s.getAlert();
        bool firedRunning = false;
        for (int i = 0; i < 60 * 4; ++i) {
            w().step();
            const bool running = glm::length(s.navAgent->velocity()) > 0.5f;
            firedRunning = firedRunning || (running && s.isShooting());
        }
        EXPECT_EQ(firedRunning, fireWhileRunning);
    }
}

TEST_F(SoldierTacticalPatternsTest, FireTimeDrawsWholeSecondsBelowTheUpperBound)
{
    // FireTime {2, 5}: each hold-and-fire period lasts 2, 3 or 4 s, never 5.
    SoldierScene scene;
    scene.soldiers[0].fields = R"("TypeOfEnemies": "Tactical", "CurrentBehave": "STANDING", "FireClipSize": 1000000,
        "FireTime": [2, 5], "AttackDelay": [1, 2], "Hide_And_Fire": [1], "PingPong": true,
        "AlertPoints": [)" + ref("A0") + "]";
    scene.extraObjects = point("A0", {0, 0, 5});
    load(scene);
    gc().startMissionOnClick();
    pastSetUp();
    TerroristController& s = soldier();
    s.FireBurst = 1000000;  // no reload splits a period
    s.getAlert();
    std::vector<double> periods;
    bool was = false;
    double since = 0;
    for (int i = 0; i < 60 * 90 && !s.isDeadEnemy; ++i) {
        w().step();
        const bool now = s.isShooting();
        if (now && !was) since = Time::timeAsDouble();
        if (!now && was) periods.push_back(Time::timeAsDouble() - since);
        was = now;
    }
    ASSERT_GE(periods.size(), 8u);
    bool sawLongest = false;
    // A period is the draw plus the 0.5 s rise it fires through (and up to one
    // 0.2 s arrival poll): 2.5 to 4.7 s; a 5 s draw would make at least 5.5 s.
    for (std::size_t i = 0; i < periods.size(); ++i) {
        EXPECT_LT(periods[i], 4.8) << "period " << i;
        EXPECT_GT(periods[i], 2.4) << "period " << i;
        sawLongest = sawLongest || periods[i] > 4.4;
    }
    EXPECT_TRUE(sawLongest) << "4 s draws happen";
}

TEST_F(SoldierTacticalPatternsTest, HesitatesOnlyOnItsFirstAlert)
{
    SoldierScene scene;
    scene.soldiers[0].fields = R"("TypeOfEnemies": "Tactical", "CurrentBehave": "STANDING", "AlertTime": 3,
        "FireTime": [1, 2], "AttackDelay": [1, 2], "CoverDelay": [1, 2], "Hide_And_Fire": [0], "PingPong": true,
        "AlertPoints": [)" + ref("A0") + R"(], "CoverPoints": [)" + ref("C0") + "]";
    scene.extraObjects = point("A0", kAlert0) + ", " + point("C0", kCover0);
    load(scene);
    gc().startMissionOnClick();
    pastSetUp();
    TerroristController& s = soldier();
    const Vec3 start = s.transform().position();
    s.getAlert();
    w().stepSeconds(2.9f);
    EXPECT_EQ(s.CurrentBehave, Behave::AIMING_RANDOM);
    EXPECT_TRUE(math::approxEqual(s.transform().position(), start));
    EXPECT_FALSE(s.isShooting());
    // Later legs follow one another with no 3 s pause: a leg every few seconds.
    int legs = 0;
    Vec3 last = s.navAgent->destination();
    for (int i = 0; i < 60 * 30; ++i) {
        w().step();
        if (math::approxEqual(s.navAgent->destination(), last)) continue;
        last = s.navAgent->destination();
        if (math::approxEqual(last, kAlert0)) ++legs;
    }
    EXPECT_GE(legs, 4);
}

TEST_F(SoldierTacticalPatternsTest, EmptyPatternsAndShortRangesDoNotStopTheRoutine)
{
    SoldierScene scene;
    scene.soldiers[0].fields = R"("TypeOfEnemies": "Tactical", "CurrentBehave": "STANDING", "AttackDelay": [1],
        "CoverDelay": [], "FireTime": [2], "Hide_And_Fire": [], "Up_Down": [], "CoverInOut": [], "PingPong": true,
        "AttackCoverThenAttack": true, "AlertPoints": [)" + ref("A0") + R"(], "CoverPoints": [)" + ref("C0") + "]";
    scene.extraObjects = point("A0", kAlert0) + ", " + point("C0", kCover0);
    const Trace trace = traceAlerted(scene, 20.0f);
    EXPECT_GE(std::count(trace.steps.begin(), trace.steps.end(), 'c'), 2) << trace.steps;
}

}  // namespace

// The small front-end pieces: the policy pop-up and how often it comes back,
// the generic pop-up's actions, the tutorial's steps and keys, the singleton
// base, the connectivity probe against a loopback responder, and the effects.
#include "menu_world.h"

#include "menus/generic_pop_up.h"
#include "menus/internet_connectivity.h"
#include "menus/policy_pop_up.h"
#include "menus/singleton.h"
#include "menus/tutorial_game.h"
#include "menus/ui_effects.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/store/player_prefs.h"
#include "platform/render/screen.h"
#include "platform/system/ping.h"
#include "platform/data/component_registration.h"
#include "platform/data/scene_loader.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <vector>

namespace {

// ---- The policy pop-up -------------------------------------------------------------

int popUpsShown()
{
    int n = 0;
    // Only pop-ups active in the hierarchy count, so a hidden one does not pass for one on screen.
    for (GameObject* o : Engine::get().objects())
        if (o->activeInHierarchy() && o->name == "Policy Pop-Up") ++n;
    return n;
}

// Enables the host `times` times; the enablings (1-based) on which a pop-up appeared.
std::vector<int> enablingsThatShowed(TestWorld& w, int times)
{
    // The host starts inactive in the scene, so it is reached through its active parent and not by
    // a search for its own name.
    GameObject* host = &GameObject::find("Hosts")->transform().find("Host")->gameObject();
    std::vector<int> shown;
    for (int i = 1; i <= times; ++i) {
        // The count is compared before and after, so a pop-up is credited to the enabling that
        // made it.
        const int before = popUpsShown();
        // Switching off first makes the next line a real enabling on every pass; on the first pass
        // the host is already off.
        host->setActive(false);
        host->setActive(true);
        if (popUpsShown() > before) shown.push_back(i);
        for (GameObject* o : Engine::get().objects())
            if (o->name == "Policy Pop-Up") destroy(o);  // the player closes it
        // The frame lets the destruction take effect before the next pass counts again.
        w.step();
    }
    return shown;
}

std::string hostScene(int delay, bool canvas)
{
    // The host is written as inactive so that loading the scene is not itself an enabling, which
    // would shift every expected number by one. Without the canvas object, the pop-up has no UI
    // parent to attach to.
    return std::string(R"({"objects": [)") +
           (canvas ? R"({"id": "ui", "name": "UI", "components": [{"type": "Canvas"}]},)" : "") +
           R"({"name": "Hosts", "children": [{"name": "Host", "active": false, "components": [{"type": "PolicyPopUp", "DelayNextToShow": )" +
           std::to_string(delay) + "}]}]}]}";
}

TEST(PolicyPopUp, ComesBackEveryFewEnablingsUntilThePlayerAgrees)
{
    struct Case {
        int delay;
        std::optional<float> agreed;
        std::vector<int> shownOn;
    };
    // A delay of 3 leaves three quiet enablings between pop-ups, hence 1, 5, 9, and a delay of 2
    // gives 1, 4, 7. A delay of 0 still skips one, so it gives the odd enablings and not all of
    // them. An empty agreement leaves the key absent, which must behave like a stored 0.
    const Case cases[] = {
        {3, std::nullopt, {1, 5, 9}},
        {0, std::nullopt, {1, 3, 5, 7, 9}},
        {2, 0.0f, {1, 4, 7}},
        {3, 1.0f, {}},
        {3, 0.5f, {}},  // any value but 0 is an agreement
    };
    for (const Case& c : cases) {
        // A new world per case zeroes the static enabling counter and the store; otherwise a case
        // would begin in the middle of the previous one's cycle.
        MenuWorld m;
        if (c.agreed) PlayerPrefs::SetFloat("PolicyAgreed", *c.agreed);
        ASSERT_TRUE(m.world().loadSceneJson(hostScene(c.delay, true)));
        EXPECT_EQ(enablingsThatShowed(m.world(), 9), c.shownOn) << "delay " << c.delay;
    }
}

TEST(PolicyPopUp, WithNoParentAndNoCanvasItGoesToTheSceneRoot)
{
    MenuWorld m;
    ASSERT_TRUE(m.world().loadSceneJson(hostScene(3, false)));
    GameObject::find("Hosts")->transform().find("Host")->gameObject().setActive(true);
    GameObject* popUp = GameObject::find("Policy Pop-Up");
    ASSERT_TRUE(popUp);
    // A null parent means the pop-up stands at the root, not under Hosts, even though the host
    // that raised it is a child there.
    EXPECT_EQ(popUp->transform().parent(), nullptr);
}

TEST(PolicyPopUp, TheIntroAsksAndTheAgreementIsKept)
{
    MenuWorld m;
    ASSERT_TRUE(m.world().engine().scenes().loadSceneNow("Intro"));
    m.world().step(5);
    ASSERT_TRUE(m.shows("Policy Pop-Up"));
    // A finger on the start button (beside the narrower agree button) lands on the pop-up over it.
    Vec2 play;
    ASSERT_TRUE(widgetHooks().locate("Play", play));
    // The shift is a fraction of the screen height, enough to leave the agree button while staying
    // on the wider start button. A touch at the centre would press Agree and prove nothing about
    // the blocking.
    play.x += 0.28f * static_cast<float>(Screen::height());
    auto* input = m.world().engine().service<InputService>();
    // Touches are queued as fractions of the screen with y running the other way from the located
    // position, hence the division and the 1 - y.
    input->queueTouch(0, TouchPhase::Began, play.x / Screen::width(), 1.0f - play.y / Screen::height());
    m.world().step();
    input->queueTouch(0, TouchPhase::Ended, -1.0f, -1.0f);
    m.world().step(2);
    // Had the tap gone through, the start button would have left this scene by now.
    EXPECT_EQ(m.world().engine().scenes().activeSceneName(), "Intro") << "the pop-up lies over the intro";
    ASSERT_TRUE(m.press("Agree"));
    EXPECT_FALSE(m.shows("Policy Pop-Up"));
    EXPECT_EQ(PlayerPrefs::GetFloat("PolicyAgreed"), 1.0f);
    // With the counter back at zero the next enabling would be due to show the pop-up, so its
    // absence below can only come from the stored agreement and not from the delay.
    PolicyPopUp::PopUpEnablingCounter = 0;
    ASSERT_TRUE(m.world().engine().scenes().loadSceneNow("Intro"));
    m.world().step();
    EXPECT_FALSE(m.shows("Policy Pop-Up"));
}

TEST(GenericPopUp, ItsActionDecidesWhatIsStoredAndItAlwaysCloses)
{
    struct Case {
        const char* action;
        float agreedAfter;
    };
    // Only PolicyYes writes the agreement. The other two actions, one of them a plain ok, leave
    // the key absent, which reads as 0, yet the pop-up closes all the same.
    for (const Case c : {Case{"PolicyYes", 1.0f}, Case{"ok", 0.0f}, Case{"later", 0.0f}}) {
        MenuWorld m;
        ASSERT_TRUE(m.world().loadSceneJson(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}]}]})"));
        GameObject* popUp = SceneLoader::instantiate("policy_popup", {0, 0, 0}, Quat(1, 0, 0, 0), &GameObject::find("UI")->transform());
        ASSERT_TRUE(popUp);
        popUp->getComponent<GenericPopUp>()->setPopUp("T", "M", "B", c.action);
        popUp->getComponent<GenericPopUp>()->PopUpAction();
        // Closing shows only after a frame has run, so the check for the pop-up waits for one.
        m.world().step();
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PolicyAgreed"), c.agreedAfter) << c.action;
        EXPECT_FALSE(m.shows("Policy Pop-Up")) << c.action;
    }
}

// ---- The tutorial ------------------------------------------------------------------

const char* kTutorial = R"({"objects": [
  {"name": "Tutorial", "components": [{"type": "TutorialGame", "Steps": [{"ref": "s1"}, {"ref": "s2"}], "Objects": [{"ref": "arrow"}]}],
   "children": [{"id": "s1", "name": "step_1"}, {"id": "s2", "name": "step_2"}, {"id": "arrow", "name": "Arrow"}]}]})";

TEST(Tutorial, TheStoredStateDecidesWhetherItShowsAndEndMarksItDone)
{
    struct Case {
        const char* stored;  // null: absent
        bool shows;
        const char* storedAfterStart;
    };
    // Only the exact value Done hides the tutorial. An absent key is written as NotDone on start,
    // while an unknown value such as "something" shows the tutorial and is left as it was.
    for (const Case c : {Case{nullptr, true, "NotDone"}, Case{"NotDone", true, "NotDone"}, Case{"Done", false, "Done"},
                         Case{"something", true, "something"}}) {
        MenuWorld m;
        if (c.stored) PlayerPrefs::SetString("Tutorial", c.stored);
        ASSERT_TRUE(m.world().loadSceneJson(kTutorial));
        m.world().step();
        EXPECT_EQ(m.shows("Tutorial"), c.shows) << (c.stored ? c.stored : "absent");
        EXPECT_EQ(m.shows("step_1"), c.shows);
        EXPECT_FALSE(m.shows("step_2"));
        EXPECT_EQ(PlayerPrefs::GetString("Tutorial"), c.storedAfterStart);
    }
}

TEST(Tutorial, StepsOpenOneAtATimeAndEndClosesIt)
{
    MenuWorld m;
    ASSERT_TRUE(m.world().loadSceneJson(kTutorial));
    m.world().step();
    auto* tutorial = GameObject::find("Tutorial")->getComponent<TutorialGame>();
    // Opening a step closes the one before it and moves the named object under the new step, so
    // the arrow is shown and hidden together with that step.
    tutorial->setTutorial("step_2", "Arrow");
    EXPECT_TRUE(m.shows("step_2"));
    EXPECT_FALSE(m.shows("step_1"));
    EXPECT_EQ(GameObject::find("Arrow")->transform().parent()->gameObject().name, "step_2");
    // A name that matches no step closes the open one but does not count as finishing, so the
    // stored state stays NotDone.
    tutorial->OpenStep("nowhere");
    EXPECT_FALSE(m.shows("step_1"));
    EXPECT_FALSE(m.shows("step_2"));
    EXPECT_EQ(PlayerPrefs::GetString("Tutorial"), "NotDone");
    tutorial->OpenStep("End");
    EXPECT_EQ(PlayerPrefs::GetString("Tutorial"), "Done");
}

// ---- Singletons ----------------------------------------------------------------------

class Counter : public Singleton<Counter> {
public:
    // Tells instances apart: a 7 that survives a load proves the same object, and a 0 proves a
    // newly made one.
    int count = 0;
};

Routine waitASecond() { co_await WaitForSeconds(1.0f); }

TEST(Singleton, MadeOnFirstUseOnTheHostKeptAcrossLoadsAndMadeAgainAfterItIsDestroyed)
{
    MenuWorld m;
    Counter* first = Counter::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject().name, "-SingletonManager");
    EXPECT_EQ(Counter::Instance(), first) << "one instance";
    first->count = 7;

    ASSERT_TRUE(m.world().loadSceneJson(R"({"objects": [{"name": "Elsewhere"}]})"));
    m.world().step();
    EXPECT_EQ(Counter::Instance(), first) << "it lives across scene loads";
    EXPECT_EQ(Counter::Instance()->count, 7);

    struct Step {
        const char* what;
        bool destroyHost;
    };
    // Destroying the component leaves its host standing, while destroying the host takes the
    // component with it. Both ways must clear the singleton's slot, or the next use would hand out
    // a dead pointer.
    for (const Step s : {Step{"the component destroyed", false}, Step{"the host destroyed", true}}) {
        Counter* before = Counter::Instance();
        if (s.destroyHost) destroy(&before->gameObject());
        else destroy(before);
        // The slot is checked after a frame, once the destruction has been carried out.
        m.world().step();
        EXPECT_FALSE(Counter::exists()) << s.what << ": the slot is empty, not dangling";
        Counter* fresh = Counter::Instance();
        ASSERT_TRUE(fresh) << s.what;
        EXPECT_EQ(fresh->count, 0) << s.what;
        EXPECT_EQ(fresh->gameObject().name, "-SingletonManager") << s.what;
    }

    bool called = false;
    Counter::Instance()->runThen(waitASecond(), [&] { called = true; });
    // The two spans bracket the one-second wait: at 0.9 s the action must not have run, and at 1.1
    // s in total it must have.
    m.world().stepSeconds(0.9f);
    EXPECT_FALSE(called);
    m.world().stepSeconds(0.2f);
    EXPECT_TRUE(called) << "the action follows the sequence";
}

// ---- Connectivity --------------------------------------------------------------------

// A UDP responder on 127.0.0.1 that answers (or not) between frames.
class LoopbackResponder {
public:
    explicit LoopbackResponder(bool answers) : answers_(answers)
    {
        // Non-blocking, because the responder shares the test's thread: a blocking read with no
        // datagram waiting would stop the frames that make the probe send one.
        fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is left at zero, so the system picks a free one and parallel runs do not
        // collide. It is read back below and turned to host byte order for the address text.
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~LoopbackResponder() { closeNow(); }
    void closeNow()
    {
        if (fd_ >= 0) close(fd_);
        // The reset makes a second call harmless, which matters because the destructor closes
        // again after a test has closed early, and by then the number could belong to another
        // descriptor.
        fd_ = -1;
    }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    void serve()
    {
        if (fd_ < 0) return;
        unsigned char buf[512];
        sockaddr_in from{};
        socklen_t len = sizeof from;
        // Takes at most one datagram per call. An answering responder sends the same bytes back to
        // the sender; a silent one still reads and drops them, so its port stays open without a
        // reply.
        const ssize_t got = recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (got > 0 && answers_) sendto(fd_, buf, static_cast<size_t>(got), 0, reinterpret_cast<sockaddr*>(&from), len);
    }

private:
    bool answers_;
    int fd_ = -1;
    int port_ = 0;
};

TEST(Connectivity, OnlineOnlyWhenAnsweredWithinTheTimeOutAndBelowTheThreshold)
{
    // Silent keeps the port open and never replies, so the time-out must end the check. Closed
    // frees the port, so the send is refused.
    enum class Responder { Answers, Silent, Closed };
    struct Case {
        Responder responder;
        int threshold;
        bool online;
    };
    // The second case is answered but still offline: the threshold is 0 and no round trip can be
    // below that.
    for (const Case c : {Case{Responder::Answers, 130, true}, Case{Responder::Answers, 0, false},
                         Case{Responder::Silent, 130, false}, Case{Responder::Closed, 130, false}}) {
        MenuWorld m;
        LoopbackResponder responder(c.responder == Responder::Answers);
        const std::string address = responder.address();
        if (c.responder == Responder::Closed) responder.closeNow();  // the port refuses
        auto* probe = m.world().create("Probe")->addComponent<InternetConnectivity>();
        probe->ping = c.threshold;
        probe->address = address;
        std::optional<bool> result;
        probe->CheckInternetConnection([&](bool online, Ping*) { result = online; });
        // A refused port ends the ping at once; the others wait for an answer.
        EXPECT_EQ(probe->busy, c.responder != Responder::Closed);
        // Serving between frames lets a request sent in one frame be answered before the next. The
        // limit of 600 frames turns a probe that never finishes into a failure instead of a hang.
        for (int i = 0; i < 600 && !result; ++i) {
            responder.serve();
            m.world().step();
        }
        ASSERT_TRUE(result.has_value()) << "the probe always finishes";
        EXPECT_EQ(*result, c.online) << static_cast<int>(c.responder) << " threshold " << c.threshold;
        EXPECT_FALSE(probe->busy);
        // The elapsed count must return to zero, or the next check would start with part of its
        // time-out already used.
        EXPECT_FLOAT_EQ(probe->tempTime, 0.0f);
    }
}

TEST(Connectivity, ASilentAddressIsGivenUpAfterTheTimeOutInGameTime)
{
    MenuWorld m;
    LoopbackResponder silent(false);
    auto* probe = m.world().create("Probe")->addComponent<InternetConnectivity>();
    probe->address = silent.address();
    probe->timeOut = 0.5f;
    int calls = 0;
    // Stays negative if the callback never runs, which makes the lower bound below fail.
    double endedAt = -1;
    probe->CheckInternetConnection([&](bool, Ping*) {
        ++calls;
        endedAt = Time::timeAsDouble();
    });
    probe->CheckInternetConnection([&](bool, Ping*) { ++calls; });  // dropped: a check runs
    const double startedAt = Time::timeAsDouble();
    m.world().stepSeconds(5.0f);
    // One call in all shows that the second request was dropped, neither queued nor answered with
    // a result of its own.
    EXPECT_EQ(calls, 1);
    // The probe adds one frame's time per 0.05 s wait, so 0.5 s of its count takes 30 waits.
    EXPECT_GE(endedAt - startedAt, 1.5 - 0.06);
    // With frames of 1/60 s, 0.5 s of count is 30 waits, and 30 times 0.05 s is 1.5 s of game
    // time. The margins allow for waits that end on frame boundaries.
    EXPECT_LE(endedAt - startedAt, 1.5 + 0.1);
    EXPECT_EQ(InternetConnectivity::instance(), probe);
}

// ---- Effects ---------------------------------------------------------------------------

TEST(UIEffects, CashAndGoldPlayForASecondEnergyUntilTheNextEnable)
{
    MenuWorld m;
    ASSERT_TRUE(m.world().loadSceneJson(R"({"objects": [{"id": "c", "name": "Cash"}, {"id": "g", "name": "Gold"}, {"id": "e", "name": "Energy"},
      {"name": "Effects", "components": [{"type": "UIEffects", "CashEffect": {"ref": "c"}, "GoldEffect": {"ref": "g"}, "EnergyEffect": {"ref": "e"}}]}]})"));
    m.world().step();
    // The effect is active in the scene text, so the component itself has hidden it by the end of
    // the first frame.
    EXPECT_FALSE(m.shows("Cash"));
    auto* fx = GameObject::find("Effects")->getComponent<UIEffects>();
    fx->Show("cash");
    fx->Show("energy");
    EXPECT_TRUE(m.shows("Cash"));
    // Both effects start together. Cash is still up at 0.9 s and gone at 1.1 s, while energy has
    // no timer and outlasts it.
    m.world().stepSeconds(0.9f);
    EXPECT_TRUE(m.shows("Cash"));
    m.world().stepSeconds(0.2f);
    EXPECT_FALSE(m.shows("Cash"));
    EXPECT_TRUE(m.shows("Energy"));
    // Energy goes away only when the component is enabled again, so it is switched off and on
    // here.
    fx->gameObject().setActive(false);
    fx->gameObject().setActive(true);
    EXPECT_FALSE(m.shows("Energy"));
}

TEST(TimeScaleSetter, ASceneEnteredFromAFrozenGameRunsAtNormalSpeedFromItsFirstFrame)
{
    MenuWorld m;
    Time::setTimeScale(0.0f);
    ASSERT_TRUE(m.world().loadSceneJson(R"({"objects": [{"name": "Clock", "components": [{"type": "TimeScaleSetter"}]}]})"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "not before its first frame";
    // The frame has to run although scaled time stands still, since the component restores the
    // scale in its first frame and not during the load.
    m.world().step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace

LONGSHOT_COMPONENT(Counter) {}

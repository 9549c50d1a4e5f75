/*
 * Runs a keypad lock from opening to its single result. OnEnable resets the panel, key presses
 * edit the screen text itself, and Enter starts a delayed check that ends in granted, denied or
 * alert. Access blocks the keys while a verdict stands, checkPending_ holds off a second Enter,
 * and closePending_ and published_ turn skips away once the lock is settled. The right code, the
 * last wrong try and a skip each publish through CodeLockInfo and then start the close.
 */
#include "controls/code_panel.h"

#include "controls/puzzle_skips.h"
#include "controls/puzzle_sound.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/data/component_registration.h"
#include "platform/ui/text.h"

namespace {
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
// Typing stops at this length, so with one-character keys mainCode must have four characters to be
// enterable.
constexpr std::size_t kCodeLength = 4;
constexpr float kCheckSeconds = 0.5f;
constexpr float kVerdictSeconds = 1.0f;

void setColor(Text* text, const Color& color)
{
    if (text) text->color = color;
}

std::string triesText(int n) { return "TRY : " + std::to_string(n); }
}  // namespace

void CodePanel::OnEnable() { Initializer(); }

// Returns a reference, so edits go straight to the screen; without a screen text the same logic
// runs on noScreen_.
std::string& CodePanel::display() { return screenText ? screenText->text : noScreen_; }

void CodePanel::Initializer()
{
    registerInstance(*this);
    Log::info("InOpenPAnel");
    // A fresh puzzle: whatever a previous opening left running is over.
    stopAllRoutines();
    checkPending_ = false;
    closePending_ = false;
    // Tries and flags start over here, but published_ does not: a lock that has given its result
    // gives no other when opened again.
    N = kTries;
    if (Text* chance = chanceText.get()) chance->text = triesText(N);
    display().clear();
    if (Text* screen = screenText.get()) {
        screen->color = kRed;
        screen->fontSize = kEntryFontSize;
    }
    setColor(enterText.get(), kRed);
    Audio.reset(getComponent<AudioSource>());
    Access = false;

    // The real code goes to hint 0 or 1; further hints, if set, are decoys.
    const int realSlot = Random::range(0, 2);
    for (std::size_t i = 0; i < passCodesText.size(); ++i) {
        Text* hint = passCodesText[i].get();
        if (!hint) continue;
        hint->text = static_cast<int>(i) == realSlot ? mainCode : std::to_string(Random::range(1111, 9999));
    }
}

void CodePanel::BtnPress(const std::string& S)
{
    Log::info("InBtnPRess1");
    std::string& typed = display();
    if (typed.size() >= kCodeLength || Access) return;
    Log::info("InBtnPRess");
    typed += S;
    PlaySounds(KeyPress);
    if (typed.size() == kCodeLength) {
        setColor(enterText.get(), kGreen);
        PlaySounds(CodeTyped);
    }
}

void CodePanel::BackPressed()
{
    std::string& typed = display();
    // Access matters here because the verdict stands in the same string as the digits, and a back
    // press would eat its letters.
    if (typed.empty() || Access) return;
    typed.pop_back();
    setColor(enterText.get(), kRed);
    PlaySounds(KeyPress);
}

void CodePanel::EnterPressed()
{
    // One check at a time: a second Enter before the verdict would cost a second try.
    if (Access || checkPending_) return;
    checkPending_ = true;
    startRoutine(check());
    PlaySounds(EnterSound);
}

Routine CodePanel::check()
{
    co_await WaitForSeconds(kCheckSeconds);
    checkPending_ = false;
    Text* screen = screenText.get();
    // Compared after the wait, so what is judged is the text on the display at that moment,
    // whatever its length.
    if (display() == mainCode) {
        Access = true;
        display() = "Access Granted";
        setColor(screen, kGreen);
        PlaySounds(Granted);
        CodeLockInfo(true);
        startClose();
        Log::info("Call Back True");
    } else {
        // From three tries, wrong codes leave 2, 1 and 0, so the third one raises the alert.
        N -= 1;
        if (Text* chance = chanceText.get()) chance->text = triesText(N);
        if (N <= 0) {
            display() = "INTRUDER ALERT";
            CodeLockInfo(false);
            startClose();
            PlaySounds(Alert);
            Log::info("Call Back False");
        } else {
            display() = "Access Denied";
            startRoutine(clearDenied());
            PlaySounds(Denied);
        }
        // Blocks the keys for both wrong verdicts. After a denial clearDenied lifts it a second
        // later; after the alert it stays until the panel is initialized again.
        Access = true;
    }
    if (screen) screen->fontSize = kVerdictFontSize;
}

Routine CodePanel::clearDenied()
{
    co_await WaitForSeconds(kVerdictSeconds);
    Access = false;
    setColor(enterText.get(), kRed);
    if (Text* screen = screenText.get()) {
        screen->fontSize = kEntryFontSize;
        screen->color = kRed;
    }
    display().clear();
}

void CodePanel::EnoughCash()
{
    // One payment: the panel is already on its way out.
    if (closePending_ || published_) return;
    // Nothing has changed yet when payment fails, so the player can go on typing.
    if (!puzzle_skips::pay(msgText.get())) return;
    openBySkip();
}

void CodePanel::WatchVideo()
{
    if (closePending_ || published_) return;
    puzzle_skips::watchVideo(*this, [this] {
        // Checked again because the lock may have been settled while the video ran.
        if (!closePending_ && !published_) openBySkip();
    });
}

// A skip opens the lock like the right code does: whatever check was under way is dropped.
void CodePanel::openBySkip()
{
    // Must come before startClose, or it would stop the closing routine too. It also drops a
    // waiting clearDenied, which would unblock the keys.
    stopAllRoutines();
    checkPending_ = false;
    Access = true;
    CodeLockInfo(true);
    startClose();
}

void CodePanel::PlaySounds(int n) { playPuzzleSound(playSound, Audio.get(), PanelSounds, n); }

void CodePanel::CodeLockInfo(bool isClear)
{
    if (published_) return;
    // Set before the subscribers run, so one that calls back into the panel cannot publish a
    // second result.
    published_ = true;
    Log::info("InCodeOverCallBack, Access:  ", isClear ? "True" : "False");
    OnCodeOverCallBack.invoke(isClear);
}

void CodePanel::startClose()
{
    // Set at once, while the panel stays visible for another second, so a skip pressed in that
    // time is refused.
    closePending_ = true;
    startRoutine(closeSoon());
}

Routine CodePanel::closeSoon()
{
    co_await WaitForSeconds(kVerdictSeconds);
    gameObject().setActive(false);
}

LONGSHOT_COMPONENT(CodePanel)
{
    r.field("screenText", &CodePanel::screenText);
    r.field("chanceText", &CodePanel::chanceText);
    r.field("enterText", &CodePanel::enterText);
    r.field("msgText", &CodePanel::msgText);
    r.field("mainCode", &CodePanel::mainCode);
    r.field("passCodesText", &CodePanel::passCodesText);
    r.field("playSound", &CodePanel::playSound);
    r.field("PanelSounds", &CodePanel::PanelSounds);
    r.op("BtnPress", &CodePanel::BtnPress);
    r.op("BackPressed", &CodePanel::BackPressed);
    r.op("EnterPressed", &CodePanel::EnterPressed);
    r.op("EnoughCash", &CodePanel::EnoughCash);
    r.op("WatchVideo", &CodePanel::WatchVideo);
    r.op("Initializer", &CodePanel::Initializer);
    r.op("PlaySounds", &CodePanel::PlaySounds);
    r.op("CodeLockInfo", &CodePanel::CodeLockInfo);
}

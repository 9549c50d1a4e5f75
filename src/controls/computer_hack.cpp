/*
 * Runs a lock of five scrolling number columns, from drawing the numbers to sending the result.
 * The first OnEnable goes through Initializer, which starts one scroll routine a column; a later
 * one restarts just the columns not yet stopped. A click reaches columnClick, which flips ChkB,
 * the flag it shares with scroll, and on a hit raises Access. The fifth hit, a payment and a
 * finished video all meet in SystemHackInfo, which sends one result and switches the object off.
 */
#include "controls/computer_hack.h"

#include "controls/puzzle_skips.h"
#include "controls/puzzle_sound.h"
#include "mission/progress_store.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/data/component_registration.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
constexpr Color kGreen{0, 1, 0, 1};
// Equal to kRows on purpose of the draw below: with a span of 6 the target could be start + 5, a
// number no row shows.
constexpr int kRangeSpan = 5;
constexpr int kHighestStart = 1000;  // starts are drawn from 0 to 999
}  // namespace

void ComputerHack::OnEnable()
{
    if (!setUp_) {
        Initializer();
        return;
    }
    // Routines end when the panel closes: the columns still running go on where they stood.
    for (int c = 0; c < kColumns; ++c)
        if (!ChkB[static_cast<std::size_t>(c)]) startScrolling(c);
}

void ComputerHack::Initializer()
{
    setUp_ = true;
    for (int c = 0; c < kColumns; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // With a start of 120 the rows read 120 to 124, TEnd is 125 and the target is one of the
        // five, say 123. It begins in row 3, so one scroll step brings it to the middle row.
        TStart[i] = Random::range(0, kHighestStart);
        TEnd[i] = TStart[i] + kRangeSpan;
        TCode[i] = Random::range(TStart[i], TStart[i] + kRangeSpan);
        if (Text* code = codeText(c)) code->text = std::to_string(TCode[i]);
        std::vector<Ref<Text>>& column = rows(c);
        for (int r = 0; r < kRows && r < static_cast<int>(column.size()); ++r)
            if (Text* row = column[static_cast<std::size_t>(r)].get()) row->text = std::to_string(TStart[i] + r);
        startScrolling(c);
    }
    // The flag is stored even when no Tip is set, so the tip gets one chance to show across all
    // plays that share these preferences.
    if (PlayerPrefs::GetInt(keys::FirstTime_Hack, defaults::FirstTime_Hack) == 0) {
        if (GameObject* tip = Tip.get()) tip->setActive(true);
        PlayerPrefs::SetInt(keys::FirstTime_Hack, 1);
    }
}

void ComputerHack::startScrolling(int column)
{
    // One sequence a column: a fresh start replaces whatever was left of the old one.
    RoutineHandle& handle = scrolling_[static_cast<std::size_t>(column)];
    if (handle) stopRoutine(handle);
    handle = startRoutine(scroll(column));
}

// Waits before each step, so a restarted column stands still for half a second first. Five steps
// make a full turn: a target is in the middle row for 0.5 s out of every 2.5 s.
Routine ComputerHack::scroll(int column)
{
    const auto i = static_cast<std::size_t>(column);
    for (;;) {
        co_await WaitForSeconds(kScrollSeconds);
        if (ChkB[i]) co_return;
        std::vector<Ref<Text>>& column_rows = rows(column);
        // The swaps below index all kRows entries, so a column with fewer rows set stays still.
        if (column_rows.size() < static_cast<std::size_t>(kRows)) co_return;
        // Up one row; the top number wraps round to the bottom (carried down by the swaps).
        for (std::size_t r = 0; r + 1 < static_cast<std::size_t>(kRows); ++r) {
            // Swapping neighbours downwards turns 120 121 122 123 124 into 121 122 123 124 120,
            // with no number lost or copied.
            Text* to = column_rows[r].get();
            Text* from = column_rows[r + 1].get();
            if (to && from) to->text.swap(from->text);
        }
    }
}

// Toggles one column between running and stopped, and judges it at the moment it stops. Hacked
// columns and a lock whose result is out ignore clicks.
void ComputerHack::columnClick(int column)
{
    const auto i = static_cast<std::size_t>(column);
    if (hacked_[i] || published_) return;
    Text* label = buttonText(column);
    if (ChkB[i]) {
        if (label) label->text = "STOP";
        ChkB[i] = false;
        startScrolling(column);
    } else {
        ChkB[i] = true;
        // The pending step is cancelled here, so the row judged below is the one that stood there
        // at the click.
        if (scrolling_[i]) stopRoutine(scrolling_[i]);
        scrolling_[i] = {};
        std::vector<Ref<Text>>& column_rows = rows(column);
        Text* middle = column_rows.size() > kMiddleRow ? column_rows[kMiddleRow].get() : nullptr;
        // Both sides come from std::to_string, so comparing text is the same as comparing numbers.
        // A missing middle row counts as a miss.
        if (middle && middle->text == std::to_string(TCode[i])) {
            hacked_[i] = true;
            if (i < Btn.size()) {
                if (Button* button = Btn[i].get()) {
                    if (Image* image = button->getComponent<Image>()) image->color = kGreen;
                    button->interactable = false;
                }
            }
            middle->color = kGreen;
            if (label) {
                label->color = kGreen;
                label->text = "HACKED";
            }
            Access += 1;
            play(Right);
            play(Click);
            // Comes after the sounds because SystemHackInfo switches this object off.
            if (Access == kColumns) SystemHackInfo(true);
            return;
        }
        if (label) label->text = "START";
        play(Wrong);
    }
    play(Click);
}

void ComputerHack::CloseTip()
{
    if (GameObject* tip = Tip.get()) tip->setActive(false);
}

void ComputerHack::EnoughCash()
{
    // Checked before pay, so no payment is asked for once the result is out.
    if (published_) return;
    if (puzzle_skips::pay(Msg.get())) SystemHackInfo(true);
}

void ComputerHack::WatchVideo()
{
    if (published_) return;
    // The video may end after the lock was solved by hand; SystemHackInfo then drops the second
    // result.
    puzzle_skips::watchVideo(*this, [this] { SystemHackInfo(true); });
}

void ComputerHack::SystemHackInfo(bool isHacked)
{
    if (published_) return;
    // Set before the event goes out, so a subscriber that calls back in here cannot send a second
    // result.
    published_ = true;
    Log::info("InSystemHAckCallBack, HAck:  ", isHacked ? "True" : "False");
    OnSystemHackCallBack.invoke(isHacked);
    gameObject().setActive(false);
}

void ComputerHack::play(int sound) { playPuzzleSound(playSounds, getComponent<AudioSource>(), Sounds, sound); }

// Hands out the member itself, so the swaps in scroll change the column for good. The column must
// be 0 to 4; nothing checks it here.
std::vector<Ref<Text>>& ComputerHack::rows(int column)
{
    std::vector<Ref<Text>>* all[kColumns] = {&T1, &T2, &T3, &T4, &T5};
    return *all[column];
}

// Null when the scene leaves the text unset, which callers test for.
Text* ComputerHack::codeText(int column) const
{
    const Ref<Text>* all[kColumns] = {&Code1, &Code2, &Code3, &Code4, &Code5};
    return all[column]->get();
}

Text* ComputerHack::buttonText(int column) const
{
    const Ref<Text>* all[kColumns] = {&Button1Text, &Button2Text, &Button3Text, &Button4Text, &Button5Text};
    return all[column]->get();
}

// The strings are separate from the C++ names: renaming a member leaves its string, and whatever
// refers to it, unchanged.
LONGSHOT_COMPONENT(ComputerHack)
{
    r.field("T1", &ComputerHack::T1);
    r.field("T2", &ComputerHack::T2);
    r.field("T3", &ComputerHack::T3);
    r.field("T4", &ComputerHack::T4);
    r.field("T5", &ComputerHack::T5);
    r.field("Code1", &ComputerHack::Code1);
    r.field("Code2", &ComputerHack::Code2);
    r.field("Code3", &ComputerHack::Code3);
    r.field("Code4", &ComputerHack::Code4);
    r.field("Code5", &ComputerHack::Code5);
    r.field("Button1Text", &ComputerHack::Button1Text);
    r.field("Button2Text", &ComputerHack::Button2Text);
    r.field("Button3Text", &ComputerHack::Button3Text);
    r.field("Button4Text", &ComputerHack::Button4Text);
    r.field("Button5Text", &ComputerHack::Button5Text);
    r.field("Btn", &ComputerHack::Btn);
    r.field("Msg", &ComputerHack::Msg);
    r.field("Tip", &ComputerHack::Tip);
    r.field("Sounds", &ComputerHack::Sounds);
    r.field("playSounds", &ComputerHack::playSounds);
    r.op("Btn1Click", &ComputerHack::Btn1Click);
    r.op("Btn2Click", &ComputerHack::Btn2Click);
    r.op("Btn3Click", &ComputerHack::Btn3Click);
    r.op("Btn4Click", &ComputerHack::Btn4Click);
    r.op("Btn5Click", &ComputerHack::Btn5Click);
    r.op("EnoughCash", &ComputerHack::EnoughCash);
    r.op("WatchVideo", &ComputerHack::WatchVideo);
    r.op("GotAccess", &ComputerHack::GotAccess);
    r.op("Initializer", &ComputerHack::Initializer);
    r.op("SystemHackInfo", &ComputerHack::SystemHackInfo);
    r.op("CloseTip", &ComputerHack::CloseTip);
}

// MainMenuController: the top bar, the cash and score counters, the welcome
// pop-up's start cash and the cash-gain sequence.
#include "menus/main_menu_controller.h"

#include "mission/progress_store.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/motion/tween.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <string>

namespace {
constexpr int kStartCash = 300;
constexpr int kAdReward = 100;
constexpr float kAddCurrencyWait = 1.5f;
const Vec3 kCashLabelTarget{500, 323, 0};

// Slides the bar from where it stands now, so a call in the middle of an earlier slide does not
// jump. The target x is 0, so a bar placed off centre is drawn there as well.
void tweenBar(RectTransform* bar, float y)
{
    if (!bar) return;
    const Vec3 from{bar->anchoredPosition.x, bar->anchoredPosition.y, 0};
    Tween::value(&bar->gameObject(), from, Vec3{0, y, 0}, 0.15f, [bar](const Vec3& p) {
        bar->anchoredPosition = {p.x, p.y};
    });
}
}  // namespace

void MainMenuController::showTopBar() { tweenBar(topBar.get(), -30.0f); }
void MainMenuController::hideTopBar() { tweenBar(topBar.get(), 130.0f); }

// The store holds the balance and this member only mirrors it, so a change to the stored value
// shows on screen only after this has run.
void MainMenuController::updateDollarsText()
{
    dollars = PlayerPrefs::GetInt(keys::Dollars, defaults::Dollars);
    if (Text* t = totalDollarsText.get()) t->text = std::to_string(dollars);
}

void MainMenuController::UpdateScore()
{
    score = PlayerPrefs::GetInt(keys::CurrentScore, defaults::CurrentScore);
    if (Text* t = totalScoreText.get()) t->text = std::to_string(score);
}

void MainMenuController::GiveStartRewardPopup() { show(welcomeMsgObj, true); }

void MainMenuController::takeStartCashOnClick()
{
    if (InputField* field = inputFieldText.get()) PlayerPrefs::SetString(keys::PlayerName, field->text);
    click();
    // The flag is stored at once, while the cash itself is added at the end of cashGain, half a
    // second later.
    PlayerPrefs::SetInt(keys::StartCashAwarded, 1);
    show(welcomeMsgObj, false);
    startRoutine(cashGain(kStartCash, 0.0f));
}

void MainMenuController::addRewardAfterWatchingAd() { startRoutine(cashGain(kAdReward, 0.0f)); }
// The balance changes 1.5 + 0.5 = 2 seconds after the call, against half a second for the ad
// reward.
void MainMenuController::addCurrency(int val) { startRoutine(cashGain(val, kAddCurrencyWait)); }

void MainMenuController::showSpendCurrencyParticles()
{
    if (GameObject* burst = spendCurrenyParticles.get()) {
        // The coin burst: shown, grown and gone in half a second, with its sound.
        burst->setActive(true);
        burst->transform().setLocalScale({0.2f, 0.2f, 0.2f});
        // The callback keeps a Ref and asks it again when the tween ends, since the object may be
        // gone by then.
        Tween::scale(burst->transform(), {1.5f, 1.5f, 1.5f}, 0.5f)->onComplete([ref = Ref<GameObject>(burst)] {
            if (GameObject* o = ref.get()) o->setActive(false);
        });
        if (AudioSource* s = burst->getComponent<AudioSource>()) s->Play();
    }
    if (GameObject* group = currencyParent.get()) {
        group->transform().setLocalScale({0.5f, 0.5f, 0.5f});
        // OutBack overshoots full size slightly before settling, which makes the group pop.
        Tween::scale(group->transform(), {1, 1, 1}, 0.2f)->setEase(Ease::OutBack);
    }
}

// Runs in a fixed order: the optional wait, the label's flight with the amount on it, the coin
// burst, and only then the change to the balance. Without a label the timing stays the same.
Routine MainMenuController::cashGain(int amount, float initialWait)
{
    if (initialWait > 0) co_await WaitForSeconds(initialWait);
    if (GameObject* label = currencyToAdObj.get()) {
        if (Text* t = label->getComponentInChildren<Text>(true)) t->text = "+" + std::to_string(amount);
        label->transform().setLocalScale({1.5f, 1.5f, 1.5f});
        label->setActive(true);
        Tween::scale(label->transform(), {1, 1, 1}, 0.5f);
        if (auto* rect = label->getComponent<RectTransform>()) {
            const Vec3 from{rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
            // InBack first pulls the label a little away from the target before it flies there.
            Tween::value(label, from, kCashLabelTarget, 0.5f, [rect](const Vec3& p) {
                rect->anchoredPosition = {p.x, p.y};
            })->setEase(Ease::InBack);
        }
    }
    // As long as both label tweens, so the burst starts and the label goes just as it arrives.
    co_await WaitForSeconds(0.5f);
    showSpendCurrencyParticles();
    show(currencyToAdObj, false);
    addDollars(amount);
    // Must follow addDollars, because it rereads the stored balance.
    updateDollarsText();
}

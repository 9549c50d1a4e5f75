/*
 * Finds HUD widgets by name or path and turns their visibility and text into plain fields once a
 * frame. read first lets resolve look up the widgets still missing, then refreshes the screen
 * flags, buttons, task rows and numbers from those found. A widget that is missing or inactive
 * counts as not shown, and the bullet, health and grenade counts become -1 when their text can't
 * be read.
 */
#include "autoplay/hud_reader.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_service.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace {
// Widgets not found yet (a screen not shown so far) are looked for again this often.
constexpr double kLookAgain = 0.25;

bool readNumber(const std::string& text, int& out)
{
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text has to be the number: "12a" fails, though out already holds 12.
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}
}  // namespace

bool readCount(const std::string& text, int& done, int& total)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    const char* slash = static_cast<const char*>(std::memchr(begin, '/', text.size()));
    if (!slash) return false;
    auto a = std::from_chars(begin, slash, done);
    auto b = std::from_chars(slash + 1, end, total);
    // Both parses must use up their side: "12/30" passes, while "3/5/7" stops at the second slash
    // and fails.
    return a.ec == std::errc() && a.ptr == slash && b.ec == std::errc() && b.ptr == end;
}

bool HudReader::Widget::shown() const
{
    const GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

Text* HudReader::Widget::text() const
{
    const GameObject* o = object.get();
    return o && o->activeInHierarchy() ? o->getComponent<Text>() : nullptr;
}

void HudReader::resolve(double now)
{
    // After a look at 10.0 the next comes at 10.25; a clock that has gone back looks again at
    // once.
    if (now - resolvedAt_ < kLookAgain && now >= resolvedAt_) return;
    resolvedAt_ = now;
    const UiService* ui = UiService::current();
    if (!ui) return;
    for (Widget* w : {&startW_, &resumeW_, &completeW_, &failedW_})
        if (!w->object) w->object.reset(ui->findWidget(w->path));
    if (!hud_) hud_.reset(ui->findWidget("HUD"));
    const GameObject* hud = hud_.get();
    if (!hud) return;
    for (Widget* w : {&fireW_, &zoomW_, &reloadW_, &switchW_, &throwW_, &flashW_, &grenadesW_, &ammoW_, &healthW_, &enemiesRow_,
                      &enemiesText_, &headRow_, &headText_, &gunRow_, &gunText_, &gunName_, &grenadeRow_, &grenadeText_})
        if (!w->object)
            if (Transform* t = hud->transform().find(w->path)) w->object.reset(&t->gameObject());
}

// A hidden row keeps its last counts, which TaskRow::open ignores because it checks shown first.
void HudReader::readRow(const Widget& row, const Widget& progress, TaskRow& out)
{
    out.shown = row.shown();
    if (!out.shown) return;
    if (const Text* t = progress.text()) readCount(t->text, out.done, out.total);
}

void HudReader::read(double now)
{
    resolve(now);
    start_ = startW_.shown();
    resume_ = resumeW_.shown();
    result_ = completeW_.shown() || failedW_.shown();
    fire_ = fireW_.shown();
    zoomButton = zoomW_.shown();
    reloadButton = reloadW_.shown();
    switchButton = switchW_.shown();
    throwButton = throwW_.shown();
    flashButton = flashW_.shown();

    readRow(enemiesRow_, enemiesText_, enemies);
    readRow(headRow_, headText_, headShots);
    readRow(gunRow_, gunText_, gunKills);
    readRow(grenadeRow_, grenadeText_, grenadeKills);
    if (const Text* t = gunName_.text()) {
        // The row reads "SNIPER KILLS": the gun is the name before the word.
        static constexpr std::string_view kKills = " KILLS";
        const std::string& row = t->text;
        const bool worded = row.size() > kKills.size() && row.compare(row.size() - kKills.size(), kKills.size(), kKills) == 0;
        // "SNIPER KILLS" is 12 characters and the suffix 6, which leaves "SNIPER"; text without
        // the suffix is kept whole.
        taskGun.assign(row, 0, worded ? row.size() - kKills.size() : row.size());
    }

    // Locals, because readCount can fill the first number and still fail on the second.
    int a = 0, b = 0;
    if (const Text* t = ammoW_.text(); t && readCount(t->text, a, b)) {
        bullets = a;
        magazine = b;
    } else {
        bullets = magazine = -1;
    }
    if (const Text* t = healthW_.text(); !t || !readNumber(t->text, health)) health = -1;
    // Relies on throwButton read above: with no button shown the count is -1 whatever the text
    // says.
    if (const Text* t = grenadesW_.text(); !throwButton || !t || !readNumber(t->text, grenades)) grenades = -1;
}

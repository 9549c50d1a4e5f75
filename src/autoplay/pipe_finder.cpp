/*
 * Turns the hint's words into a colour, and the colour into an angle to aim at. readHint() works
 * through the panel and sets wanted_ and colour_; until a pipe is wanted, find() returns false at
 * once. After that find() has gather() rescan the scene's objects at intervals, and on each call
 * picks from that list the visible piece needing the smallest turn.
 */
#include "autoplay/pipe_finder.h"

#include "autoplay/fingers.h"
#include "autoplay/player_skill.h"
#include "autoplay/sight.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_service.h"

#include <algorithm>
#include <cctype>

namespace {
constexpr double kGatherEvery = 0.5;
constexpr float kLong = 3.0f;        // a pipe is this many times longer than it is thick
constexpr float kColourMatch = 0.35f;

struct Named {
    const char* word;
    Vec3 colour;
};
// The colours a hint may name, roughly as paint looks.
constexpr Named kColours[] = {{"blue", {0.15f, 0.4f, 0.9f}}, {"red", {0.8f, 0.15f, 0.12f}},
                              {"yellow", {0.9f, 0.8f, 0.15f}}, {"green", {0.2f, 0.6f, 0.25f}}};

std::string lower(std::string s)
{
    // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

const GameObject* piece(const MeshRenderer& r) { return &r.gameObject(); }
}  // namespace

PipeFinder::PipeFinder()
{
    pipes_.reserve(16);
    scratch_.reserve(16);
}

bool PipeFinder::readHint(Fingers& fingers, Finger& button, Dice& dice, double unscaledNow)
{
    const UiService* ui = UiService::current();
    if (!ui) return false;
    if (GameObject* gotIt = ui->findWidget("GotIt")) {
        // A negative readUntil_ means this showing of the panel is still unread, so its text is
        // taken only once.
        if (readUntil_ < 0.0) {
            // Read it: the words under the title.
            const Transform* panel = gotIt->transform().parent();
            const Transform* words = panel ? panel->find("Text") : nullptr;
            const Text* text = words ? words->gameObject().getComponent<Text>() : nullptr;
            hint_ = text ? text->text : std::string();
            const std::string said = lower(hint_);
            wanted_ = said.find("pipe") != std::string::npos;
            // There is no break, so the last match in table order wins; a hint naming none leaves
            // colour_ as it was.
            for (const Named& n : kColours)
                if (said.find(n.word) != std::string::npos) colour_ = n.colour;
            Log::info("Autoplayer: the hint says \"", hint_, "\"");
            readUntil_ = unscaledNow + dice.uniform(1.5f, 2.5f);
        } else if (unscaledNow >= readUntil_ && !button.down) {
            fingers.tap(button, "GotIt", dice, 3);
        }
        return true;
    }
    // The panel is gone, so the next one to appear is read afresh.
    readUntil_ = -1.0;
    if (ui->findWidget("HintButton") && !wanted_) {
        if (!button.down) fingers.tap(button, "HintButton", dice, 3);
        return true;
    }
    return false;
}

bool PipeFinder::looksLikePipe(const MeshRenderer& renderer, const Vec3& colour)
{
    if (renderer.mesh != MeshKind::Cylinder) return false;
    const Color& c = renderer.material.color;
    // Distance in RGB: (0.25, 0.5, 0.7) lies about 0.24 from the table's blue and passes.
    if (c.a < 0.99f || glm::length(Vec3(c.r, c.g, c.b) - colour) > kColourMatch) return false;
    const Vec3 size = renderer.transform().lossyScale();
    const float longest = std::max({size.x, size.y, size.z});
    const float thinnest = std::min({size.x, size.y, size.z});
    // Judged by scale alone: 0.2 by 1 by 0.2 passes, 0.5 by 1 by 0.5 does not. A piece flattened
    // to zero is refused.
    return thinnest > 0.0f && longest >= kLong * thinnest;
}

void PipeFinder::gather(double now)
{
    // The second test forces a rescan if the clock has gone backwards.
    if (now - gatheredAt_ < kGatherEvery && now >= gatheredAt_) return;
    gatheredAt_ = now;
    pipes_.clear();
    for (GameObject* o : Engine::get().objects()) {
        if (!o->activeInHierarchy()) continue;
        scratch_.clear();
        o->getComponents<MeshRenderer>(scratch_);
        for (MeshRenderer* r : scratch_)
            if (looksLikePipe(*r, colour_)) pipes_.emplace_back(r);
    }
}

bool PipeFinder::find(const View& view, double now, Vec2& aim, float& tolerance)
{
    if (!wanted_ || !view) return false;
    gather(now);
    float best = 1e9f;
    for (const Ref<MeshRenderer>& ref : pipes_) {
        const MeshRenderer* r = ref.get();
        // The list can be half a second old, so a piece may have vanished or been switched off
        // since.
        if (!r || !r->gameObject().activeInHierarchy()) continue;
        const Vec3 at = r->transform().position();
        if (!Sight::shows(view, at, piece(*r))) continue;
        const Vec2 angles = view.anglesTo(at);
        const float off = glm::length(view.turnTo(angles));
        if (off >= best) continue;
        best = off;
        aim = angles;
        const Vec3 size = r->transform().lossyScale();
        // A piece 0.2 thick at distance 20 spans about 0.57 degrees, giving a tolerance of 0.2.
        const float thick = std::min({size.x, size.y, size.z});
        // Half the pipe's thickness as seen from here, and a little less to be sure.
        tolerance = 0.35f * glm::degrees(thick / std::max(0.1f, glm::distance(view.position, at)));
    }
    // best keeps its starting value when nothing qualified; aim and tolerance are then untouched.
    return best < 1e8f;
}

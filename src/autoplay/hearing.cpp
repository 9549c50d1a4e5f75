#include "autoplay/hearing.h"

#include "autoplay/player_skill.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_service.h"

#include <algorithm>

namespace {
constexpr float kOwnSounds = 3.0f;  // metres: closer than this it is the player's own gun or steps
constexpr int kPerFrame = 16;

bool isOwnBlast(std::string_view clip) { return clip == "explosion" || clip == "flash_bang"; }
}  // namespace

void Hearing::listen(const View& view, double now, Dice& dice, float errorDegrees)
{
    AudioService* audio = AudioService::current();
    if (!audio) return;
    const AudioMixer& mixer = audio->mixer();
    if (!started_) {
        // What played before the player arrived is not news.
        started_ = true;
        lastOrder_ = mixer.lastStartOrder();
        return;
    }
    std::array<SoundStart, kPerFrame> sounds;
    const int n = mixer.startedSince(lastOrder_, sounds.data(), kPerFrame);
    for (int i = 0; i < n; ++i) {
        const SoundStart& s = sounds[static_cast<std::size_t>(i)];
        lastOrder_ = s.order;
        if (!s.placed || s.volume <= 0.0f || isOwnBlast(s.clip)) continue;
        const Vec3 away = s.position - view.position;
        if (glm::length(away) < kOwnSounds) continue;
        latest_ = HeardSound{now, yawOf(away) + dice.normal(errorDegrees)};
        ++heard_;
    }
    // Sounds that ended unheard (a very busy frame) are skipped too.
    lastOrder_ = std::max(lastOrder_, n == kPerFrame ? lastOrder_ : mixer.lastStartOrder());
}

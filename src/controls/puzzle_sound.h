// A lock panel's sounds: clip n of its list on the panel's own source, when
// its sounds are on. A missing source or clip plays nothing.
#pragma once

#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"

#include <vector>

inline void playPuzzleSound(bool soundsOn, AudioSource* source, const std::vector<AudioClipRef>& clips, int n)
{
    if (!soundsOn || !source || n < 0 || n >= static_cast<int>(clips.size())) return;
    source->PlayOneShot(clips[static_cast<std::size_t>(n)]);
}

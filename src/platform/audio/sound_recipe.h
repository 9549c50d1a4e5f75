// Sound recipes: data/sounds/<name>.json describes a sound as layers of
// noise, tones, sweeps and crackle, each with an envelope, an optional
// filter and drive, mixed into one clip when the sound is first loaded.
//
//   {"length": 0.5, "gain": 0.9, "seed": 3, "wrap": false,
//    "layers": [
//      {"type": "noise", "color": "white|pink|brown", "start": 0, "duration": 0.3, "gain": 1,
//       "envelope": {"attack": 0.001, "hold": 0, "decay": 0.25, "sustain": 0, "release": 0.02, "curve": "exp"},
//       "filter": {"type": "lowpass|highpass|bandpass", "cutoff": 4000, "cutoffEnd": 500, "q": 0.7},
//       "drive": 2, "repeat": 1, "interval": 0.1},
//      {"type": "tone", "wave": "sine|square|saw|triangle", "frequency": 120, "frequencyEnd": 40,
//       "vibrato": {"rate": 6, "depth": 0.03}, ...},
//      {"type": "crackle", "density": 40, ...}]}
//
// "length" defaults to the end of the last layer; "wrap" folds whatever
// runs past the length back onto the start, so a loop has no seam. The
// noise is seeded ("seed", else from the name): the same recipe always gives
// the same samples.
#pragma once

#include "platform/audio/audio_clip.h"

#include <string>

class SoundRecipe {
public:
    // Throws SceneError naming the file and JSON path of the first fault.
    static AudioClip synthesize(const std::string& name, const std::string& jsonText, const std::string& fileName);
    // The clip's length in frames, checking the recipe the same way, without making a sample.
    static int frameCount(const std::string& jsonText, const std::string& fileName);
};

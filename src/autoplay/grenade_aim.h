// How high to look for a grenade to come down on a spot, as a player learns
// it: a first lob from a rule of thumb (a lob looking about 50 degrees up
// goes some twenty metres; looking higher lands it shorter), then every
// grenade seen going off tells how far that lob really carried, and the next
// one is corrected from where the last ones landed.
#pragma once

#include <array>

class GrenadeAim {
public:
    // The view's pitch (degrees up) for a lob that carries this far (metres
    // along the ground).
    float pitchFor(float distance) const;
    // A lob looking `pitch` up went off `carried` metres out.
    void landed(float pitch, float carried);
    int lessons() const { return count_; }

private:
    struct Lob {
        float pitch = 0.0f, carried = 0.0f;
    };
    std::array<Lob, 6> lobs_{};
    int count_ = 0;
};

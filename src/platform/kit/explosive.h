// Explosive: a thing that blows up: a thrown grenade or flash-bang, a mine.
// Its fuse starts when it first runs (scaled time); it can also go off on its
// first contact or when Explode is called. Once it went off the object is
// destroyed.
#pragma once

#include "platform/core/component.h"
#include "platform/kit/blast.h"

class Explosive : public Component {
public:
    // Scene fields.
    BlastSettings blast;
    BlastKind kind = BlastKind::Grenade;  // reported to the game with every victim
    float fuseTime = 3.0f;                // seconds; negative: no fuse
    bool explodeOnContact = false;

    // Set by the thrower as it leaves the hand: a thrown one goes off as a
    // flash-bang exactly when thrownAsFlash, whatever is selected by then.
    bool thrown = false;
    bool thrownAsFlash = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    void Explode();
    bool hasExploded() const { return exploded_; }
    // Whether the blast was a flash-bang (valid once it went off).
    bool wentOffAsFlash() const { return wasFlash_; }
    const BlastReport& report() const { return report_; }

private:
    Routine fuse();

    BlastReport report_;
    bool exploded_ = false;
    bool wasFlash_ = false;
    bool touched_ = false;
};

/*
 * Keeps a small table of turn rates, one entry per field of view, each an average weighted by
 * pixels dragged. learn() adds to it, and degreesPerPixel() answers from a matching entry, else
 * scales the nearest one, else gives the first guess.
 */
#include "autoplay/look_calibration.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kSameView = 1.0f;       // fields of view this close (degrees) turn alike
constexpr float kShortestDrag = 3.0f;   // pixels; shorter drags say little
constexpr float kWeightCap = 600.0f;    // pixels of drag the figure keeps behind it
}  // namespace

const LookCalibration::Entry* LookCalibration::find(float fieldOfView) const
{
    for (int i = 0; i < count_; ++i)
        if (std::abs(entries_[static_cast<std::size_t>(i)].fieldOfView - fieldOfView) <= kSameView)
            return &entries_[static_cast<std::size_t>(i)];
    return nullptr;
}

float LookCalibration::degreesPerPixel(float fieldOfView) const
{
    if (const Entry* e = find(fieldOfView)) return e->degreesPerPixel;
    const Entry* nearest = nullptr;
    for (int i = 0; i < count_; ++i) {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        if (!nearest || std::abs(e.fieldOfView - fieldOfView) < std::abs(nearest->fieldOfView - fieldOfView))
            nearest = &e;
    }
    if (!nearest || nearest->fieldOfView <= 0.0f) return firstGuess_;
    // A rate of 0.1 known at 60 degrees gives 0.1 * 18 / 60 = 0.03 at 18.
    return nearest->degreesPerPixel * fieldOfView / nearest->fieldOfView;
}

void LookCalibration::learn(float fieldOfView, const Vec2& pixels, const Vec2& degrees)
{
    const float length2 = glm::dot(pixels, pixels);
    if (length2 < kShortestDrag * kShortestDrag) return;
    // Projects the turn onto the drag, so sideways movement drops out: (100, 0) pixels turning
    // (10, 1) degrees measures 0.1.
    const float measured = glm::dot(degrees, pixels) / length2;
    if (!(measured > 0.0f) || !std::isfinite(measured)) return;  // the view did not follow the drag
    const float weight = std::sqrt(length2);
    Entry* e = const_cast<Entry*>(find(fieldOfView));
    if (!e) {
        // With the table full, a new view is not stored and stays unknown.
        if (count_ == static_cast<int>(entries_.size())) return;
        e = &entries_[static_cast<std::size_t>(count_++)];
        *e = Entry{fieldOfView, measured, 0.0f};
    }
    // A new entry has weight 0 and takes the measurement whole; at weight 600, 0.1 meeting 0.17
    // over 100 pixels becomes 0.11.
    e->degreesPerPixel = (e->degreesPerPixel * e->weight + measured * weight) / (e->weight + weight);
    e->weight = std::min(e->weight + weight, kWeightCap);
    ++lessons_;
}

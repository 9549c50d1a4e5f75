/*
 * Turns a sound name into a shared clip, either at once while scene data is read or on the first
 * clip() call, and keeps the outcome in the reference.
 */
#include "platform/audio/audio_clip_ref.h"

#include "platform/audio/audio_clips.h"

AudioClipRef::AudioClipRef(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)), resolved_(true)
{
    if (clip_) name_ = clip_->name;
}

const std::shared_ptr<const AudioClip>& AudioClipRef::clip() const
{
    if (!resolved_) {
        // Set before the lookup and whatever it returns, so a name that failed stays null in this
        // object and is not looked up again.
        resolved_ = true;
        if (!name_.empty()) clip_ = AudioClips::find(name_);
    }
    return clip_;
}

float AudioClipRef::length() const { return clip() ? clip()->length() : 0.0f; }

void FieldCodec<AudioClipRef>::read(const Json& j, AudioClipRef& out, FieldReader& r)
{
    if (j.is_null()) {
        out = AudioClipRef();
        return;
    }
    std::string name;
    readField(j, name, r);
    if (name.empty()) r.fail("empty sound name (use null for none)");
    std::string error;
    auto clip = AudioClips::load(name, &error);
    if (!clip) r.fail("unknown sound \"" + name + "\": " + error);
    out = AudioClipRef(std::move(clip));
}

// A clip named in scene data or code. The scene loader checks the name while
// reading (an unknown sound stops the load, naming the field); a name set in
// code is looked up on first use and an unknown one is logged once.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/data/field_reader.h"

#include <memory>
#include <string>

class AudioClipRef {
public:
    AudioClipRef() = default;
    AudioClipRef(std::string clipName) : name_(std::move(clipName)) {}
    AudioClipRef(const char* clipName) : name_(clipName ? clipName : "") {}
    AudioClipRef(std::shared_ptr<const AudioClip> clip);

    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    // Null when empty or unknown.
    const std::shared_ptr<const AudioClip>& clip() const;
    float length() const;

private:
    friend struct FieldCodec<AudioClipRef>;
    std::string name_;
    mutable std::shared_ptr<const AudioClip> clip_;
    mutable bool resolved_ = false;
};

// A sound name, or null for none.
template <> struct FieldCodec<AudioClipRef> {
    static void read(const Json& j, AudioClipRef& out, FieldReader& r);
};

/*
 * Turns a JSON recipe into a finished clip in two stages. The readers first check the whole recipe
 * and fill plain Layer structs, so rendering can rely on positive durations, tone frequencies and
 * filter cutoffs. Each run of each layer is then added into one float buffer, which is cut or
 * folded to the wanted length, scaled and clamped. One random generator is shared by the layers in
 * their listed order, so the number and order of its draws are part of the result.
 */
#include "platform/audio/sound_recipe.h"

#include "platform/data/field_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kMaxSeconds = 30.0f;

// ------------------------------------------------------------------ reading

void checkKeys(const Json& j, FieldReader& r, std::initializer_list<std::string_view> allowed)
{
    // The comment key is accepted at every level. An unknown key is an error, so a misspelt
    // setting cannot silently fall back to its default.
    if (!j.is_object()) r.fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = it.key() == "comment";
        for (std::string_view a : allowed) known = known || it.key() == a;
        if (!known) {
            FieldReader::Scope s(r, it.key());
            r.fail("unknown key \"" + it.key() + "\"");
        }
    }
}

// Tells whether the key was there. When it is absent, out keeps the value it came with, which is
// how the struct defaults survive.
template <class T> bool read(const Json& j, const char* key, T& out, FieldReader& r)
{
    auto it = j.find(key);
    if (it == j.end()) return false;
    FieldReader::Scope s(r, key);
    readField(*it, out, r);
    return true;
}

void readNonNegative(const Json& j, const char* key, float& out, FieldReader& r)
{
    if (read(j, key, out, r) && out < 0) {
        FieldReader::Scope s(r, key);
        r.fail("must not be below 0");
    }
}

// Absent keys give the fallback; a value outside the list fails with the accepted names joined,
// such as "one of: linear, exp". The call to fail has to leave by throwing, as there is no value
// to return after it.
template <class E> E readChoice(const Json& j, const char* key, E fallback, FieldReader& r,
                                std::initializer_list<std::pair<const char*, E>> choices)
{
    std::string s;
    if (!read(j, key, s, r)) return fallback;
    for (const auto& [name, value] : choices)
        if (s == name) return value;
    std::string list;
    for (const auto& c : choices) list += (list.empty() ? "" : ", ") + std::string(c.first);
    FieldReader::Scope sc(r, key);
    r.fail("unknown value \"" + s + "\" (one of: " + list + ")");
}

enum class LayerType { Noise, Tone, Crackle };
enum class NoiseColor { White, Pink, Brown };
enum class Wave { Sine, Square, Saw, Triangle };
enum class FilterType { None, Lowpass, Highpass, Bandpass };
enum class Curve { Linear, Exp };

// Times are in seconds; sustain is a level relative to the peak of 1, and may be above it.
struct Envelope {
    float attack = 0.002f, hold = 0, decay = 0, sustain = 1, release = 0.01f;
    Curve curve = Curve::Linear;
};

struct Filter {
    FilterType type = FilterType::None;
    // A cutoffEnd of -1 means the cutoff stays put, since glide ignores targets that are not above
    // 0.
    float cutoff = 1000, cutoffEnd = -1, q = 0.707f;
};

struct Layer {
    LayerType type = LayerType::Noise;
    NoiseColor color = NoiseColor::White;
    Wave wave = Wave::Sine;
    float start = 0, duration = 0.1f, gain = 1;
    float frequency = 440, frequencyEnd = -1;
    float vibratoRate = 0, vibratoDepth = 0;
    float density = 30;
    float drive = 0;
    int repeat = 1;
    float interval = 0;
    Envelope envelope;
    Filter filter;

    // When the last repeat finishes. Start 0.1, interval 0.2, repeat 3 and duration 0.05 give 0.1
    // + 0.4 + 0.05 = 0.55 s.
    float end() const { return start + interval * static_cast<float>(repeat - 1) + duration; }
};

Envelope readEnvelope(const Json& j, FieldReader& r)
{
    checkKeys(j, r, {"attack", "hold", "decay", "sustain", "release", "curve"});
    Envelope e;
    readNonNegative(j, "attack", e.attack, r);
    readNonNegative(j, "hold", e.hold, r);
    readNonNegative(j, "decay", e.decay, r);
    readNonNegative(j, "sustain", e.sustain, r);
    readNonNegative(j, "release", e.release, r);
    e.curve = readChoice(j, "curve", Curve::Linear, r, {{"linear", Curve::Linear}, {"exp", Curve::Exp}});
    return e;
}

Filter readFilter(const Json& j, FieldReader& r)
{
    checkKeys(j, r, {"type", "cutoff", "cutoffEnd", "q"});
    Filter f;
    f.type = readChoice(j, "type", FilterType::None, r,
                        {{"lowpass", FilterType::Lowpass}, {"highpass", FilterType::Highpass}, {"bandpass", FilterType::Bandpass}});
    // None is no accepted value in a recipe, so finding it here means the key was absent.
    if (f.type == FilterType::None) r.fail("missing \"type\"");
    read(j, "cutoff", f.cutoff, r);
    read(j, "cutoffEnd", f.cutoffEnd, r);
    read(j, "q", f.q, r);
    // The end cutoff is judged only when given, because its default of -1 would fail the test.
    if (f.cutoff <= 0 || (j.contains("cutoffEnd") && f.cutoffEnd <= 0)) r.fail("cutoffs must be above 0 Hz");
    if (f.q <= 0) r.fail("q must be above 0");
    return f;
}

Layer readLayer(const Json& j, FieldReader& r)
{
    checkKeys(j, r, {"type", "color", "wave", "start", "duration", "gain", "frequency", "frequencyEnd", "vibrato", "density",
                     "drive", "repeat", "interval", "envelope", "filter"});
    Layer l;
    if (!j.contains("type")) r.fail("missing \"type\"");
    l.type = readChoice(j, "type", LayerType::Noise, r,
                        {{"noise", LayerType::Noise}, {"tone", LayerType::Tone}, {"crackle", LayerType::Crackle}});
    l.color = readChoice(j, "color", NoiseColor::White, r,
                         {{"white", NoiseColor::White}, {"pink", NoiseColor::Pink}, {"brown", NoiseColor::Brown}});
    l.wave = readChoice(j, "wave", Wave::Sine, r,
                        {{"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"triangle", Wave::Triangle}});
    readNonNegative(j, "start", l.start, r);
    readNonNegative(j, "duration", l.duration, r);
    // Gain may be negative, which flips the layer's polarity; the frequencies are checked further
    // down, and only for tones.
    read(j, "gain", l.gain, r);
    read(j, "frequency", l.frequency, r);
    read(j, "frequencyEnd", l.frequencyEnd, r);
    readNonNegative(j, "density", l.density, r);
    readNonNegative(j, "drive", l.drive, r);
    read(j, "repeat", l.repeat, r);
    readNonNegative(j, "interval", l.interval, r);
    if (auto v = j.find("vibrato"); v != j.end()) {
        FieldReader::Scope s(r, "vibrato");
        checkKeys(*v, r, {"rate", "depth"});
        readNonNegative(*v, "rate", l.vibratoRate, r);
        readNonNegative(*v, "depth", l.vibratoDepth, r);
    }
    if (auto e = j.find("envelope"); e != j.end()) {
        FieldReader::Scope s(r, "envelope");
        l.envelope = readEnvelope(*e, r);
    }
    if (auto f = j.find("filter"); f != j.end()) {
        FieldReader::Scope s(r, "filter");
        l.filter = readFilter(*f, r);
    }
    if (l.duration <= 0) r.fail("a layer needs a duration above 0");
    if (l.repeat < 1) r.fail("repeat must be 1 or more");
    // The glide divides by the start frequency and raises a ratio to a power, so both ends must be
    // positive.
    if (l.type == LayerType::Tone && (l.frequency <= 0 || (j.contains("frequencyEnd") && l.frequencyEnd <= 0)))
        r.fail("tone frequencies must be above 0 Hz");
    return l;
}

// ------------------------------------------------------------------- making

// Small, fast and the same on every platform (std distributions are not).
class Noise {
public:
    // A state of 0 would stay 0 through every shift and XOR, giving constant output, so a zero
    // seed is replaced.
    explicit Noise(std::uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    float white()
    {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        // The top 53 bits fit a double exactly; scaling by 2 / 2^53 and subtracting 1 spreads them
        // from -1 to 1.
        return static_cast<float>(static_cast<double>(s_ >> 11) * (2.0 / 9007199254740992.0) - 1.0);
    }
    float uniform01() { return white() * 0.5f + 0.5f; }

private:
    std::uint64_t s_;
};

// Exponential segments fall fast first, like struck and blown sounds.
float shape(float u, Curve c)
{
    u = std::clamp(u, 0.0f, 1.0f);
    if (c == Curve::Linear) return u;
    constexpr float k = 5.0f;
    // Dividing by the value at u = 1 makes the curve end exactly at 1. Halfway through, the
    // exponential curve is already at about 0.92, where the linear one is at 0.5.
    return (1.0f - std::exp(-k * u)) / (1.0f - std::exp(-k));
}

// Level at t seconds into a run. With attack 0.1, decay 0.2, sustain 0.5 and a linear curve, t =
// 0.2 is halfway through the decay and gives 0.75. The attack is a straight ramp whatever the
// curve.
float envelopeAt(const Envelope& e, float t, float duration)
{
    float level;
    if (t < e.attack) level = e.attack > 0 ? t / e.attack : 1.0f;
    else if (t < e.attack + e.hold) level = 1.0f;
    else if (e.decay > 0 && t < e.attack + e.hold + e.decay) level = 1.0f + (e.sustain - 1.0f) * shape((t - e.attack - e.hold) / e.decay, e.curve);
    else level = e.sustain;
    // The release is counted back from the end and multiplies whatever level is reached, so it can
    // overlap the attack or decay. If it is longer than the run, the fade is already under way at
    // t = 0: duration 0.1 with release 0.2 starts at half level on a linear curve.
    const float releaseStart = duration - e.release;
    if (e.release > 0 && t > releaseStart) level *= 1.0f - shape((t - releaseStart) / e.release, e.curve);
    return std::max(level, 0.0f);
}

// RBJ cookbook biquad; the cutoff may glide, so coefficients are refreshed in blocks.
class Biquad {
public:
    void set(FilterType type, double cutoff, double q, double rate)
    {
        // Keeps the cutoff below half the sample rate, where the formulas stop making sense, and
        // off zero.
        cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
        const double w = kTwoPi * cutoff / rate;
        const double cs = std::cos(w), alpha = std::sin(w) / (2.0 * q);
        double b0, b1, b2;
        switch (type) {
        case FilterType::Highpass: b0 = (1 + cs) / 2; b1 = -(1 + cs); b2 = (1 + cs) / 2; break;
        case FilterType::Bandpass: b0 = alpha; b1 = 0; b2 = -alpha; break;
        default: b0 = (1 - cs) / 2; b1 = 1 - cs; b2 = (1 - cs) / 2; break;
        }
        const double a0 = 1 + alpha;
        // Only the coefficients change here. The sample history stays, so a gliding cutoff does
        // not restart the filter and click.
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2 * cs / a0;
        a2_ = (1 - alpha) / a0;
    }
    float process(float x)
    {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Moves by equal ratios in equal times, as pitch is heard: from 1000 to 250, the halfway point is
// 500, not 625. A target of 0 or below means no glide.
float glide(float from, float to, float u)
{
    if (to <= 0 || to == from) return from;
    return from * std::pow(to / from, std::clamp(u, 0.0f, 1.0f));
}

// Phase counts whole cycles, not radians, and only its fraction matters. Each shape spans -1 to 1;
// the saw and triangle begin at -1, the sine at 0.
float wave(Wave w, double phase)
{
    const double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
    case Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    return 0.0f;
}

// One run of a layer into out, starting at frame `first`.
void render(const Layer& l, Noise& noise, std::vector<float>& out, std::size_t first, int rate)
{
    const std::size_t frames = static_cast<std::size_t>(std::ceil(l.duration * static_cast<float>(rate)));
    Biquad filter;
    double phase = 0;
    float pink[7] = {0, 0, 0, 0, 0, 0, 0};
    float brown = 0, crackle = 0, crackleSign = 1;
    // Chance of a new pop in one frame, which makes density the average number of pops per second.
    // At a rate of 48000, a density of 30 gives 0.000625.
    const float crackleChance = l.density / static_cast<float>(rate);
    const float crackleFade = std::exp(-1.0f / (0.002f * static_cast<float>(rate)));  // each pop lasts ~2 ms
    // Scales the saturated signal so that an input of 1 still comes out as 1. With drive 2, an
    // input of 0.5 becomes about 0.79, so quiet parts gain the most.
    const float driveNorm = l.drive > 0 ? 1.0f / std::tanh(l.drive) : 1.0f;

    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float u = t / l.duration;
        float s = 0;
        switch (l.type) {
        case LayerType::Noise: {
            const float w = noise.white();
            if (l.color == NoiseColor::White) {
                s = w;
            } else if (l.color == NoiseColor::Pink) {
                // Paul Kellet's refined pink filter.
                pink[0] = 0.99886f * pink[0] + w * 0.0555179f;
                pink[1] = 0.99332f * pink[1] + w * 0.0750759f;
                pink[2] = 0.96900f * pink[2] + w * 0.1538520f;
                pink[3] = 0.86650f * pink[3] + w * 0.3104856f;
                pink[4] = 0.55000f * pink[4] + w * 0.5329522f;
                pink[5] = -0.7616f * pink[5] - w * 0.0168980f;
                s = (pink[0] + pink[1] + pink[2] + pink[3] + pink[4] + pink[5] + pink[6] + w * 0.5362f) * 0.11f;
                // Stored after the sum, so this term enters one frame late; moving it up would
                // change the filter.
                pink[6] = w * 0.115926f;
            } else {
                // A leaky running sum: the division pulls it towards 0, so it cannot wander past 1
                // either way. The factor on the next line makes up for its low level.
                brown = (brown + 0.02f * w) / 1.02f;
                s = brown * 3.5f;
            }
            break;
        }
        case LayerType::Tone: {
            float f = glide(l.frequency, l.frequencyEnd, u);
            // Depth is a fraction of the frequency: 0.03 swings 440 Hz between about 427 and 453.
            if (l.vibratoDepth > 0) f *= 1.0f + l.vibratoDepth * static_cast<float>(std::sin(kTwoPi * l.vibratoRate * t));
            s = wave(l.wave, phase);
            // Adding up each frame's share of a cycle keeps the wave continuous while the
            // frequency changes. Computing the phase as frequency times t would make it jump
            // during a glide.
            phase += static_cast<double>(f) / rate;
            break;
        }
        case LayerType::Crackle: {
            if (noise.uniform01() < crackleChance) {
                // A new pop replaces one still fading, with a random height from 0.3 to 1 and a
                // random sign.
                crackle = 0.3f + 0.7f * noise.uniform01();
                crackleSign = noise.white() < 0 ? -1.0f : 1.0f;
            }
            s = crackle * crackleSign * (0.5f + 0.5f * std::abs(noise.white()));
            crackle *= crackleFade;
            break;
        }
        }
        if (l.filter.type != FilterType::None) {
            // Block 0 is included, so the coefficients are set before the first sample passes
            // through.
            if (i % 16 == 0) filter.set(l.filter.type, glide(l.filter.cutoff, l.filter.cutoffEnd, u), l.filter.q, rate);
            s = filter.process(s);
        }
        // Drive comes before the gain and envelope, so the amount of distortion does not change as
        // the layer fades.
        if (l.drive > 0) s = std::tanh(s * l.drive) * driveNorm;
        s *= l.gain * envelopeAt(l.envelope, t, l.duration);
        const std::size_t at = first + i;
        // Rounding can put a run's last frame past the buffer; such frames are dropped.
        if (at < out.size()) out[at] += s;
    }
}

// Computed by hand because std::hash may differ between standard libraries, which would change the
// noise. Overflow simply wraps, as the type is unsigned.
std::uint64_t nameSeed(const std::string& name)
{
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

AudioClip SoundRecipe::synthesize(const std::string& name, const std::string& jsonText, const std::string& fileName)
{
    FieldReader r(fileName);
    // With exceptions turned off, the parser returns a discarded value for bad text, so the error
    // can carry the file name.
    Json doc = Json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) r.fail("not valid JSON");
    checkKeys(doc, r, {"length", "gain", "seed", "wrap", "layers"});

    float length = -1, gain = 1;
    int seed = 0;
    bool wrap = false;
    read(doc, "length", length, r);
    read(doc, "gain", gain, r);
    const bool seeded = read(doc, "seed", seed, r);
    read(doc, "wrap", wrap, r);

    std::vector<Layer> layers;
    {
        const auto list = doc.find("layers");
        FieldReader::Scope s(r, "layers");
        if (list == doc.end() || !list->is_array() || list->empty()) r.fail("expected a non-empty array of layers");
        for (std::size_t i = 0; i < list->size(); ++i) {
            FieldReader::Scope si(r, std::to_string(i));
            layers.push_back(readLayer((*list)[i], r));
        }
    }
    float end = 0;
    for (const Layer& l : layers) end = std::max(end, l.end());
    // A negative length stands for "not given" and becomes the end of the last layer to finish.
    if (length < 0) length = end;
    // Layers may run up to 10 s past the longest allowed length, leaving room for tails that are
    // cut or wrapped: length 30 with an end at 38 passes. A defaulted length equals the end, so it
    // is held to 30.
    if (length <= 0 || length > kMaxSeconds || end > kMaxSeconds + 10.0f) {
        FieldReader::Scope s(r, "length");
        r.fail("a sound must last between 0 and " + std::to_string(static_cast<int>(kMaxSeconds)) + " s");
    }

    AudioClip clip;
    clip.name = name;
    const int rate = clip.sampleRate;
    const std::size_t frames = static_cast<std::size_t>(std::lround(length * static_cast<float>(rate)));
    // Rendered to the end of the longest layer, then cut or folded to the length.
    const std::size_t rendered = std::max(frames, static_cast<std::size_t>(std::ceil(end * static_cast<float>(rate))) + 1);
    std::vector<float> buffer(rendered, 0.0f);
    // The multiplication spreads small seeds over all 64 bits, so 1 and 2 do not start out alike.
    // Without a seed, renaming the sound changes its noise.
    Noise noise(seeded ? static_cast<std::uint64_t>(seed) * 0x2545F4914F6CDD1Dull : nameSeed(name));
    // The generator carries on from run to run, so repeats of a noise layer differ from one
    // another, and adding or reordering layers changes the noise of those after them.
    for (const Layer& l : layers)
        for (int k = 0; k < l.repeat; ++k)
            render(l, noise, buffer, static_cast<std::size_t>(std::lround((l.start + l.interval * static_cast<float>(k)) * static_cast<float>(rate))), rate);

    clip.samples.assign(frames, 0.0f);
    // With 24000 frames and wrap on, rendered frame 24010 is added to frame 10; a tail longer than
    // the clip goes round more than once. A tiny length can round to 0 frames, and the check keeps
    // the remainder from dividing by zero.
    for (std::size_t i = 0; i < rendered; ++i) {
        if (i < frames) clip.samples[i] += buffer[i];
        else if (wrap && frames > 0) clip.samples[i % frames] += buffer[i];
    }
    // Gain is applied after the folding, so the clamp sees the final sum of all layers.
    for (float& s : clip.samples) s = std::clamp(s * gain, -1.0f, 1.0f);
    return clip;
}

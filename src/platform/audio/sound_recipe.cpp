/*
 * Turns the JSON text of a sound into samples. readRecipe parses and checks the text into a list
 * of layers; frameCount stops there, while synthesize renders each repeat of each layer into one
 * buffer, cuts or folds that to the length, and applies gain and clamping last. A single noise
 * generator runs through the layers in order, so changing one noise or crackle layer can alter the
 * random samples of those after it.
 */
#include "platform/audio/sound_recipe.h"

#include "platform/data/component_registration.h"
#include "platform/data/record_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kMaxSeconds = 30.0f;

// ------------------------------------------------------------------ reading

enum class LayerType { Noise, Tone, Crackle };
enum class NoiseColor { White, Pink, Brown };
enum class Wave { Sine, Square, Saw, Triangle };
enum class FilterType { None, Lowpass, Highpass, Bandpass };
enum class Curve { Linear, Exp };

// The numbers in these tables are the enumerators' values, so reordering an enum means changing
// its table too.
LONGSHOT_ENUM_NAMES(LayerType, {{"noise", 0}, {"tone", 1}, {"crackle", 2}});
LONGSHOT_ENUM_NAMES(NoiseColor, {{"white", 0}, {"pink", 1}, {"brown", 2}});
LONGSHOT_ENUM_NAMES(Wave, {{"sine", 0}, {"square", 1}, {"saw", 2}, {"triangle", 3}});
LONGSHOT_ENUM_NAMES(FilterType, {{"lowpass", 1}, {"highpass", 2}, {"bandpass", 3}});  // None is not written: no filter, no "filter" key
LONGSHOT_ENUM_NAMES(Curve, {{"linear", 0}, {"exp", 1}});

// Times are in seconds and sustain is a level. The short default attack and release keep a layer
// without an envelope from clicking at its ends.
struct Envelope {
    float attack = 0.002f, hold = 0, decay = 0, sustain = 1, release = 0.01f;
    Curve curve = Curve::Linear;
};

struct Filter {
    FilterType type = FilterType::None;
    // A cutoffEnd of -1 means no glide: glide() keeps the start value for any end at or below 0.
    float cutoff = 1000, cutoffEnd = -1, q = 0.707f;
};

struct Layer {
    LayerType type = LayerType::Noise;
    NoiseColor color = NoiseColor::White;
    Wave wave = Wave::Sine;
    float start = 0, duration = 0.1f, gain = 1;
    float frequency = 440, frequencyEnd = -1;
    // The rate is in Hz and the depth is a fraction of the frequency: 0.03 swings a 440 Hz tone
    // between about 427 and 453 Hz.
    float vibratoRate = 0, vibratoDepth = 0;
    // Average pops per second.
    float density = 30;
    float drive = 0;
    int repeat = 1;
    float interval = 0;
    Envelope envelope;
    Filter filter;

    // The last repeat ends the layer: start 0, three repeats 0.1 apart and duration 0.3 give 0.5
    // s.
    float end() const { return start + interval * static_cast<float>(repeat - 1) + duration; }
};

void readNonNegative(const RecordReader& rec, const char* key, float& out)
{
    // A missing key leaves the default in place and is not checked.
    if (rec.optional(key, out) && out < 0) rec.fail(key, "must not be below 0");
}

Envelope readEnvelope(const Json& j, FieldReader& r)
{
    const RecordReader rec(j, r, "an envelope", {"attack", "hold", "decay", "sustain", "release", "curve"});
    Envelope e;
    readNonNegative(rec, "attack", e.attack);
    readNonNegative(rec, "hold", e.hold);
    readNonNegative(rec, "decay", e.decay);
    readNonNegative(rec, "sustain", e.sustain);
    readNonNegative(rec, "release", e.release);
    rec.optional("curve", e.curve);
    return e;
}

Filter readFilter(const Json& j, FieldReader& r)
{
    const RecordReader rec(j, r, "a filter", {"type", "cutoff", "cutoffEnd", "q"});
    Filter f;
    rec.required("type", f.type);
    rec.optional("cutoff", f.cutoff);
    // Remembers whether the key was written, so the default of -1 passes while a written value of
    // 0 or less fails.
    const bool glides = rec.optional("cutoffEnd", f.cutoffEnd);
    rec.optional("q", f.q);
    if (f.cutoff <= 0 || (glides && f.cutoffEnd <= 0)) r.fail("cutoffs must be above 0 Hz");
    if (f.q <= 0) r.fail("q must be above 0");
    return f;
}

Layer readLayer(const Json& j, FieldReader& r)
{
    const RecordReader rec(j, r, "a layer", {"type", "color", "wave", "start", "duration", "gain", "frequency", "frequencyEnd",
                                             "vibrato", "density", "drive", "repeat", "interval", "envelope", "filter"});
    Layer l;
    rec.required("type", l.type);
    rec.optional("color", l.color);
    rec.optional("wave", l.wave);
    readNonNegative(rec, "start", l.start);
    readNonNegative(rec, "duration", l.duration);
    rec.optional("gain", l.gain);
    rec.optional("frequency", l.frequency);
    const bool sweeps = rec.optional("frequencyEnd", l.frequencyEnd);
    readNonNegative(rec, "density", l.density);
    readNonNegative(rec, "drive", l.drive);
    rec.optional("repeat", l.repeat);
    readNonNegative(rec, "interval", l.interval);
    rec.at("vibrato", [&](const Json& v) {
        const RecordReader vibrato(v, r, "a vibrato", {"rate", "depth"});
        readNonNegative(vibrato, "rate", l.vibratoRate);
        readNonNegative(vibrato, "depth", l.vibratoDepth);
    });
    rec.at("envelope", [&](const Json& e) { l.envelope = readEnvelope(e, r); });
    rec.at("filter", [&](const Json& f) { l.filter = readFilter(f, r); });
    // The check on reading lets 0 through, but render() divides by the duration.
    if (l.duration <= 0) r.fail("a layer needs a duration above 0");
    if (l.repeat < 1) r.fail("repeat must be 1 or more");
    if (l.type == LayerType::Tone && (l.frequency <= 0 || (sweeps && l.frequencyEnd <= 0)))
        r.fail("tone frequencies must be above 0 Hz");
    return l;
}

// ------------------------------------------------------------------- making

// Small, fast and the same on every platform (std distributions are not).
class Noise {
public:
    // A xorshift state of 0 would stay 0 forever, so a zero seed is replaced.
    explicit Noise(std::uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    float white()
    {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        // The top 53 bits fit a double exactly; 0 maps to -1 and the midpoint, 2^52, to 0.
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
    // The divisor makes the curve reach exactly 1 at u = 1. Halfway through it is already at about
    // 0.92.
    return (1.0f - std::exp(-k * u)) / (1.0f - std::exp(-k));
}

// Works out the attack, hold, decay or sustain level from the elapsed time, then multiplies the
// release over it. The release lies inside the duration: with 0.3 s and a release of 0.02 s, the
// fade starts at 0.28 s, whichever stage is running.
float envelopeAt(const Envelope& e, float t, float duration)
{
    float level;
    if (t < e.attack) level = e.attack > 0 ? t / e.attack : 1.0f;
    else if (t < e.attack + e.hold) level = 1.0f;
    else if (e.decay > 0 && t < e.attack + e.hold + e.decay) level = 1.0f + (e.sustain - 1.0f) * shape((t - e.attack - e.hold) / e.decay, e.curve);
    else level = e.sustain;
    const float releaseStart = duration - e.release;
    // A release longer than the duration starts partway through its fade: 0.2 s over a 0.1 s layer
    // begins at half level on a linear curve.
    if (e.release > 0 && t > releaseStart) level *= 1.0f - shape((t - releaseStart) / e.release, e.curve);
    return std::max(level, 0.0f);
}

// RBJ cookbook biquad; the cutoff may glide, so coefficients are refreshed in blocks.
class Biquad {
public:
    // Replaces the coefficients but keeps the sample history, so a gliding cutoff can be refreshed
    // mid-run without restarting the filter.
    void set(FilterType type, double cutoff, double q, double rate)
    {
        // Keeps the cutoff below half the sample rate, where the formulas stop making sense; at
        // 48000 Hz the ceiling is 21600 Hz.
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
        // Dividing everything by a0 here spares process() a division per sample.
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

// Moves by equal ratios rather than equal steps, as pitch is heard: 400 to 100 Hz passes 200 Hz
// halfway. The ratio needs a start above 0, which the readers check for cutoffs and tone
// frequencies.
float glide(float from, float to, float u)
{
    if (to <= 0 || to == from) return from;
    return from * std::pow(to / from, std::clamp(u, 0.0f, 1.0f));
}

float wave(Wave w, double phase)
{
    // Phase counts whole cycles, not radians; only the fraction picks the point on the wave.
    const double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
    case Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
    // Rises from -1 to 1 over the first half cycle and falls back over the second.
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    return 0.0f;
}

// One run of a layer into out, starting at frame `first`.
void render(const Layer& l, Noise& noise, std::vector<float>& out, std::size_t first, int rate)
{
    const std::size_t frames = static_cast<std::size_t>(std::ceil(l.duration * static_cast<float>(rate)));
    // Filter, phase and noise colour state start fresh for each run, so nothing rings over from
    // the previous repeat; only the noise generator carries on.
    Biquad filter;
    double phase = 0;
    float pink[7] = {0, 0, 0, 0, 0, 0, 0};
    float brown = 0, crackle = 0, crackleSign = 1;
    // Chance of a new pop at each sample: a density of 30 at 48000 Hz gives 0.000625.
    const float crackleChance = l.density / static_cast<float>(rate);
    const float crackleFade = std::exp(-1.0f / (0.002f * static_cast<float>(rate)));  // each pop lasts ~2 ms
    // Scales the tanh curve so that an input of 1 still comes out as 1. With a drive of 2, an
    // input of 0.5 becomes about 0.79: quiet parts gain most.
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
                // Stored after the sum because this term is meant to add the previous sample's
                // noise.
                pink[6] = w * 0.115926f;
            } else {
                // A leaky running sum: the division pulls it back towards 0, so it cannot drift
                // beyond 1 in size. The factor below makes up for its low level.
                brown = (brown + 0.02f * w) / 1.02f;
                s = brown * 3.5f;
            }
            break;
        }
        case LayerType::Tone: {
            float f = glide(l.frequency, l.frequencyEnd, u);
            if (l.vibratoDepth > 0) f *= 1.0f + l.vibratoDepth * static_cast<float>(std::sin(kTwoPi * l.vibratoRate * t));
            s = wave(l.wave, phase);
            // Adding up the phase sample by sample keeps the wave continuous while the frequency
            // changes; computing it from frequency times time would bend the pitch of a sweep.
            phase += static_cast<double>(f) / rate;
            break;
        }
        case LayerType::Crackle: {
            if (noise.uniform01() < crackleChance) {
                // A new pop replaces whatever is left of the last one, with a random peak between
                // 0.3 and 1 and a random sign.
                crackle = 0.3f + 0.7f * noise.uniform01();
                crackleSign = noise.white() < 0 ? -1.0f : 1.0f;
            }
            // Fresh noise scales each sample by 0.5 to 1, which roughens the pop instead of
            // leaving a smooth decay.
            s = crackle * crackleSign * (0.5f + 0.5f * std::abs(noise.white()));
            crackle *= crackleFade;
            break;
        }
        }
        if (l.filter.type != FilterType::None) {
            // Refreshes every 16 samples. Sample 0 is included, so the filter is set before its
            // first use.
            if (i % 16 == 0) filter.set(l.filter.type, glide(l.filter.cutoff, l.filter.cutoffEnd, u), l.filter.q, rate);
            s = filter.process(s);
        }
        if (l.drive > 0) s = std::tanh(s * l.drive) * driveNorm;
        // Gain and envelope come after the drive, so they change the loudness but not the amount
        // of distortion, and the release also fades the filter's ringing.
        s *= l.gain * envelopeAt(l.envelope, t, l.duration);
        const std::size_t at = first + i;
        // Start and duration are rounded separately, so a run could reach past the buffer; such
        // samples are dropped.
        if (at < out.size()) out[at] += s;
    }
}

std::uint64_t nameSeed(const std::string& name)
{
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    // Going through unsigned char gives bytes above 127 the same hash whether or not the
    // platform's char is signed.
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

namespace {

// Here end is when the last layer finishes, in seconds, and may lie beyond the sound's length;
// frames is that length in samples.
struct Recipe {
    std::vector<Layer> layers;
    float gain = 1, end = 0;
    int seed = 0;
    bool seeded = false, wrap = false;
    std::size_t frames = 0;
};

Recipe readRecipe(const std::string& jsonText, const std::string& fileName)
{
    FieldReader r(fileName);
    const Json doc = parseJsonText(jsonText, r);
    const RecordReader rec(doc, r, "a sound", {"length", "gain", "seed", "wrap", "layers"});

    Recipe out;
    float length = -1;
    rec.optional("length", length);
    rec.optional("gain", out.gain);
    out.seeded = rec.optional("seed", out.seed);
    rec.optional("wrap", out.wrap);

    rec.each("layers", [&](const Json& lj) { out.layers.push_back(readLayer(lj, r)); }, RecordReader::Required);
    for (const Layer& l : out.layers) out.end = std::max(out.end, l.end());
    if (length < 0) length = out.end;
    // Layers may finish as late as 40 s although the length stops at 30, which leaves room for a
    // tail to cut or fold while bounding the render buffer. An empty layer list with no length
    // fails here too, as its length is 0.
    if (length <= 0 || length > kMaxSeconds || out.end > kMaxSeconds + 10.0f)
        rec.fail("length", "a sound must last between 0 and " + std::to_string(static_cast<int>(kMaxSeconds)) + " s");
    out.frames = static_cast<std::size_t>(std::lround(length * static_cast<float>(AudioClip::kSampleRate)));
    return out;
}

}  // namespace

int SoundRecipe::frameCount(const std::string& jsonText, const std::string& fileName)
{
    // Takes the same count that synthesize() uses, so a length read in advance matches the clip
    // made later.
    return static_cast<int>(readRecipe(jsonText, fileName).frames);
}

AudioClip SoundRecipe::synthesize(const std::string& name, const std::string& jsonText, const std::string& fileName)
{
    const Recipe recipe = readRecipe(jsonText, fileName);
    AudioClip clip;
    clip.name = name;
    const int rate = clip.sampleRate;
    const std::size_t frames = recipe.frames;
    // Rendered to the end of the longest layer, then cut or folded to the length.
    const std::size_t rendered = std::max(frames, static_cast<std::size_t>(std::ceil(recipe.end * static_cast<float>(rate))) + 1);
    std::vector<float> buffer(rendered, 0.0f);
    // The multiplier spreads small seeds over all 64 bits, so that seeds 1 and 2 start far apart.
    // Without a seed, the same recipe under two names gets different noise.
    Noise noise(recipe.seeded ? static_cast<std::uint64_t>(recipe.seed) * 0x2545F4914F6CDD1Dull : nameSeed(name));
    for (const Layer& l : recipe.layers)
        for (int k = 0; k < l.repeat; ++k)
            render(l, noise, buffer, static_cast<std::size_t>(std::lround((l.start + l.interval * static_cast<float>(k)) * static_cast<float>(rate))), rate);

    clip.samples.assign(frames, 0.0f);
    // With wrap, samples past the end return to the start, more than once if needed: for 100
    // frames, sample 250 lands on 50. Without it they are dropped. The check on frames avoids a
    // modulo by 0 when a tiny length rounds to no frames.
    for (std::size_t i = 0; i < rendered; ++i) {
        if (i < frames) clip.samples[i] += buffer[i];
        else if (recipe.wrap && frames > 0) clip.samples[i % frames] += buffer[i];
    }
    // Clamping waits until layers and folded tail are summed, so loud parts that cancel each other
    // are not clipped first.
    for (float& s : clip.samples) s = std::clamp(s * recipe.gain, -1.0f, 1.0f);
    return clip;
}

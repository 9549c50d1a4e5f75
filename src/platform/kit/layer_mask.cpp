/*
 * Converts between layer names and the 32 bits of a mask, where bit n stands for layer n; defaults
 * built in code skip names they can't resolve, while scene data reports them as errors.
 */
#include "platform/kit/layer_mask.h"

#include "platform/core/tags_layers.h"

LayerMask LayerMask::everythingBut(std::initializer_list<std::string_view> names)
{
    // Starts with all bits set and clears one per known name, so excluding a layer numbered 2
    // leaves 0xFFFFFFFB.
    LayerMask m;
    for (std::string_view name : names)
        if (const int layer = TagsAndLayers::layer(name); layer >= 0 && layer < 32) m.bits &= ~(1u << layer);
    return m;
}

void FieldCodec<LayerMask>::read(const Json& j, LayerMask& out, FieldReader& r)
{
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > 0xFFFFFFFFull) r.fail("a layer mask has 32 bits");
        out.bits = static_cast<std::uint32_t>(v);
        return;
    }
    if (!j.is_array()) r.fail("expected a list of layer names or a number");
    // Cleared first because a default mask has every bit set and OR could not narrow it; an empty
    // list therefore matches no layer.
    out.bits = 0;
    for (std::size_t i = 0; i < j.size(); ++i) {
        FieldReader::Scope s(r, std::to_string(i));
        if (!j[i].is_string() || j[i].get<std::string>().empty()) r.fail("expected a layer name");
        const int layer = TagsAndLayers::layer(j[i].get<std::string>());
        if (layer < 0 || layer >= 32) r.fail("unknown layer \"" + j[i].get<std::string>() + "\"");
        out.bits |= 1u << layer;
    }
}

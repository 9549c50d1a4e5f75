// LayerMask: a set of layers for the kit's ray casts and blast overlaps. Scene
// files write a list of layer names (["Default", "Enemy"]) or the raw bits.
#pragma once

#include "platform/data/field_reader.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

struct LayerMask {
    std::uint32_t bits = 0xFFFFFFFFu;

    // Every layer except the named ones; unknown names are skipped.
    static LayerMask everythingBut(std::initializer_list<std::string_view> names);
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits & (1u << layer)) != 0; }
    bool operator==(const LayerMask&) const = default;
};

template <> struct FieldCodec<LayerMask> {
    static void read(const Json& j, LayerMask& out, FieldReader& r);
};

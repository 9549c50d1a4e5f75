/*
 * Ties texture names to their kinds and reads a Material from JSON through a field list built
 * once.
 */
#include "platform/render/material.h"

#include "platform/data/component_registration.h"
#include "platform/data/record_reader.h"

LONGSHOT_ENUM_NAMES(TextureKind, {{"none", 0}, {"checker", 1}, {"noise", 2}, {"stripes", 3}, {"brick", 4},
                                    {"sand", 5}, {"concrete", 6}, {"grass", 7}, {"asphalt", 8}, {"planks", 9}});

void FieldCodec<Material>::read(const Json& j, Material& out, FieldReader& r)
{
    static const auto fields = LONGSHOT_RECORD(Material, color, texture, textureScale, emissive);
    fields.read(j, out, r);
    // Runs after the read, on the stored value; the negated comparison rejects NaN as well as 0
    // and negatives.
    if (j.contains("textureScale") && !(out.textureScale > 0)) {
        FieldReader::Scope s(r, "textureScale");
        r.fail("textureScale must be above 0");
    }
}

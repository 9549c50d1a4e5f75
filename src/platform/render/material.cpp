/*
 * Reads a material from a JSON object by walking the keys it contains and passing each value to
 * the reader for that field's type. The walk skips "comment" and reports other unknown keys as
 * errors.
 */
#include "platform/render/material.h"

#include "platform/data/component_registration.h"

// The numbers must match the TextureKind values.
LONGSHOT_ENUM_NAMES(TextureKind, {{"none", 0}, {"checker", 1}, {"noise", 2}, {"stripes", 3}, {"brick", 4}});

void FieldCodec<Material>::read(const Json& j, Material& out, FieldReader& r)
{
    if (!j.is_object()) r.fail("expected a material {\"color\": ..., \"texture\": ..., \"textureScale\": ..., \"emissive\": ...}");
    for (auto it = j.begin(); it != j.end(); ++it) {
        FieldReader::Scope s(r, it.key());
        if (it.key() == "color") readField(*it, out.color, r);
        else if (it.key() == "texture") readField(*it, out.texture, r);
        else if (it.key() == "textureScale") {
            readField(*it, out.textureScale, r);
            // Written as a negation so that NaN fails too.
            if (!(out.textureScale > 0)) r.fail("textureScale must be above 0");
        } else if (it.key() == "emissive") readField(*it, out.emissive, r);
        else if (it.key() != "comment") r.fail("unknown material key \"" + it.key() + "\" (color, texture, textureScale, emissive)");
    }
}

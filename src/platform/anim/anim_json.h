// Small checks shared by the clip and controller file readers: every object
// may hold only the keys the format knows, so a typo is an error, not a
// silently ignored setting.
#pragma once

#include "platform/data/field_reader.h"

#include <initializer_list>
#include <string_view>

namespace anim_json {

inline void requireObject(const Json& j, FieldReader& r)
{
    if (!j.is_object()) r.fail("expected an object");
}

inline void checkKeys(const Json& j, FieldReader& r, std::initializer_list<std::string_view> allowed)
{
    requireObject(j, r);
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = it.key() == "comment";
        for (std::string_view a : allowed) known = known || it.key() == a;
        if (!known) {
            FieldReader::Scope s(r, it.key());
            r.fail("unknown key \"" + it.key() + "\"");
        }
    }
}

// Reads j[key] into out when present; fails when required and missing.
template <class T> bool read(const Json& j, const char* key, T& out, FieldReader& r, bool required = false)
{
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) r.fail(std::string("missing \"") + key + "\"");
        return false;
    }
    FieldReader::Scope s(r, key);
    readField(*it, out, r);
    return true;
}

}  // namespace anim_json

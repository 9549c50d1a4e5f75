// Reading scene-file values into component fields. Each field kind has a
// FieldCodec; services add codecs for their own kinds (clip names ...).
// Errors name the file and the JSON path and stop the load.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

using Json = nlohmann::json;

class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FieldReader {
public:
    FieldReader(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

    // Throws SceneError "<file>: <path>: <message>".
    [[noreturn]] void fail(const std::string& message) const;

    // Scoped JSON path segments for messages.
    class Scope {
    public:
        Scope(FieldReader& r, const std::string& segment) : r_(r), size_(r.path_.size()) { r_.path_ += "/" + segment; }
        ~Scope() { r_.path_.resize(size_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldReader& r_;
        std::size_t size_;
    };

    // A reference is bound once every object of the scene exists.
    struct PendingRef {
        std::string id;
        std::string scope;  // id prefix of the template instance it was written in
        std::string where;  // file and path, for the error
        std::function<bool(GameObject*, std::string& error)> bind;
        const void* component = nullptr;  // the field that asked, so a re-read (an override) replaces it
        std::string field;
    };
    void addReference(const std::string& id, std::function<bool(GameObject*, std::string& error)> bind);
    const std::vector<PendingRef>& references() const { return references_; }
    void clearReferences();

    std::string idScope;  // set by the loader while it reads a template instance

    // The field being read; references it adds are tied to it.
    void beginField(const void* component, const std::string& field);

private:
    friend class SceneBuilder;
    std::string file_;
    std::string path_;
    std::vector<PendingRef> references_;
    std::unordered_map<const void*, std::vector<std::string>> fieldsWithReferences_;  // of references_
    const void* currentComponent_ = nullptr;
    std::string currentField_;
};

template <class T, class Enable = void>
struct FieldCodec;  // read(const Json&, T&, FieldReader&)

template <class T> void readField(const Json& j, T& out, FieldReader& r) { FieldCodec<T>::read(j, out, r); }

template <> struct FieldCodec<bool> {
    static void read(const Json& j, bool& out, FieldReader& r)
    {
        if (!j.is_boolean()) r.fail("expected true or false");
        out = j.get<bool>();
    }
};

template <> struct FieldCodec<int> {
    static void read(const Json& j, int& out, FieldReader& r)
    {
        if (j.is_number_unsigned()) {
            // Read as unsigned: a value past INT64_MAX would wrap into range as a signed one.
            if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) r.fail("whole number out of range");
            out = static_cast<int>(j.get<std::uint64_t>());
            return;
        }
        if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) r.fail("whole number out of range");
            out = static_cast<int>(v);
            return;
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            // In range before the cast: casting a double beyond the type is undefined.
            if (d >= INT32_MIN && d <= INT32_MAX && d == static_cast<double>(static_cast<std::int64_t>(d))) {
                out = static_cast<int>(d);
                return;
            }
        }
        r.fail("expected a whole number");
    }
};

namespace detail {
// A JSON number as a float. Casting a double beyond a float's range is
// undefined, and no game value comes near it: such a number is an error.
inline float toFloat(const Json& j, FieldReader& r)
{
    const double d = j.get<double>();
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) r.fail("number out of range");
    return static_cast<float>(d);
}
}  // namespace detail

template <> struct FieldCodec<float> {
    static void read(const Json& j, float& out, FieldReader& r)
    {
        if (!j.is_number()) r.fail("expected a number");
        out = detail::toFloat(j, r);
    }
};

template <> struct FieldCodec<double> {
    static void read(const Json& j, double& out, FieldReader& r)
    {
        if (!j.is_number()) r.fail("expected a number");
        out = j.get<double>();
    }
};

template <> struct FieldCodec<std::string> {
    static void read(const Json& j, std::string& out, FieldReader& r)
    {
        if (!j.is_string()) r.fail("expected a string");
        out = j.get<std::string>();
    }
};

namespace detail {
template <int N> void readFloats(const Json& j, float* out, FieldReader& r, const char* what)
{
    if (!j.is_array() || j.size() != N) r.fail(std::string("expected ") + what);
    for (int i = 0; i < N; ++i) {
        if (!j[static_cast<std::size_t>(i)].is_number()) r.fail(std::string("expected ") + what);
        out[i] = toFloat(j[static_cast<std::size_t>(i)], r);
    }
}
}  // namespace detail

template <> struct FieldCodec<Vec2> {
    static void read(const Json& j, Vec2& out, FieldReader& r) { detail::readFloats<2>(j, &out.x, r, "[x, y]"); }
};
template <> struct FieldCodec<Vec3> {
    static void read(const Json& j, Vec3& out, FieldReader& r) { detail::readFloats<3>(j, &out.x, r, "[x, y, z]"); }
};
template <> struct FieldCodec<Vec4> {
    static void read(const Json& j, Vec4& out, FieldReader& r) { detail::readFloats<4>(j, &out.x, r, "[x, y, z, w]"); }
};

// Rotations are written as Euler degrees [x, y, z].
template <> struct FieldCodec<Quat> {
    static void read(const Json& j, Quat& out, FieldReader& r)
    {
        Vec3 e;
        detail::readFloats<3>(j, &e.x, r, "Euler degrees [x, y, z]");
        out = math::fromEuler(e);
    }
};

// Colours: [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
template <> struct FieldCodec<Color> {
    static void read(const Json& j, Color& out, FieldReader& r);
};

// Enums are written by name; each enum type registers its names once.
class EnumNames {
public:
    static void add(std::type_index type, std::vector<std::pair<std::string, int>> names);
    static const std::vector<std::pair<std::string, int>>* find(std::type_index type);
};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(const Json& j, E& out, FieldReader& r)
    {
        const auto* names = EnumNames::find(typeid(E));
        if (!names) r.fail("enum kind has no registered names");
        if (j.is_string()) {
            const auto s = j.get<std::string>();
            for (const auto& [name, value] : *names)
                if (name == s) {
                    out = static_cast<E>(value);
                    return;
                }
            std::string choices;
            for (const auto& n : *names) choices += (choices.empty() ? "" : ", ") + n.first;
            r.fail("unknown value \"" + s + "\" (one of: " + choices + ")");
        }
        r.fail("expected a name");
    }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static void read(const Json& j, std::vector<T>& out, FieldReader& r)
    {
        if (!j.is_array()) r.fail("expected an array");
        // Sized first: references bind into the elements later, so they must not move.
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldReader::Scope s(r, std::to_string(i));
            readField(j[i], out[i], r);
        }
    }
};

namespace detail {
// {"ref": "id"} or null.
bool referenceId(const Json& j, FieldReader& r, std::string& id);
}

template <> struct FieldCodec<Ref<GameObject>> {
    static void read(const Json& j, Ref<GameObject>& out, FieldReader& r)
    {
        std::string id;
        if (!detail::referenceId(j, r, id)) {
            out.reset();
            return;
        }
        r.addReference(id, [&out](GameObject* o, std::string&) {
            out.reset(o);
            return true;
        });
    }
};

template <class T> struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(const Json& j, Ref<T>& out, FieldReader& r)
    {
        std::string id;
        if (!detail::referenceId(j, r, id)) {
            out.reset();
            return;
        }
        r.addReference(id, [&out](GameObject* o, std::string& error) {
            T* c = o->getComponent<T>();
            if (!c) {
                const TypeInfo* info = TypeRegistry::find(std::type_index(typeid(T)));
                error = "object \"" + o->name + "\" has no " + (info ? info->name : std::string("such component"));
                return false;
            }
            out.reset(c);
            return true;
        });
    }
};

// Reading a record (one JSON object of a data file) through the field codecs.
// A record names the keys it may hold, so a typo is an error rather than a
// silently ignored setting; every error names the file and the JSON path:
//
//   RecordReader state(j, r, "a state", {"name", "clip", "speed", "loop"});
//   state.required("name", st.name);
//   state.optional("speed", st.speed);
//   layer.each("states", [&](const Json& s) { ... }, RecordReader::Required);
//
// A plain struct whose keys are its member names is read by a table:
//
//   static const auto fields = LONGSHOT_RECORD(BlastSettings, damage, radius, ...);
//   fields.read(j, out, r);
#pragma once

#include "platform/data/field_reader.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Parses a whole file; broken text fails as "<file>: not valid JSON".
Json parseJsonText(const std::string& text, const FieldReader& r);

class RecordReader {
public:
    // Required, for each(): present and not empty.
    enum Need { Optional, Required };

    // Fails unless j is an object whose keys are all among keys ("comment" is always allowed).
    // what names the record in messages ("a layer").
    RecordReader(const Json& j, FieldReader& r, std::string_view what, std::span<const std::string_view> keys);
    RecordReader(const Json& j, FieldReader& r, std::string_view what, std::initializer_list<std::string_view> keys)
        : RecordReader(j, r, what, std::span<const std::string_view>(keys.begin(), keys.size()))
    {
    }

    bool has(const char* key) const { return j_.contains(key); }

    // Reads the value when the key is there; out keeps its value when it is not.
    template <class T> bool optional(const char* key, T& out) const
    {
        return at(key, [&](const Json& v) { readField(v, out, r_); });
    }
    template <class T> void required(const char* key, T& out) const
    {
        at(key, [&](const Json& v) { readField(v, out, r_); }, Required);
    }

    // Calls read(value) with the key on the path; false when the key is not there.
    template <class F> bool at(const char* key, F&& read, Need need = Optional) const
    {
        const auto it = j_.find(key);
        if (it == j_.end()) {
            if (need == Required) missing(key);
            return false;
        }
        FieldReader::Scope s(r_, key);
        read(*it);
        return true;
    }

    // Calls readItem(item) for each element of the array at key, its index on the path.
    template <class F> void each(const char* key, F&& readItem, Need need = Optional) const
    {
        const auto it = j_.find(key);
        if (it == j_.end() && need == Optional) return;
        FieldReader::Scope s(r_, key);
        if (it == j_.end() || !it->is_array() || (need == Required && it->empty())) notAnArray(key, need);
        for (std::size_t i = 0; i < it->size(); ++i) {
            FieldReader::Scope si(r_, std::to_string(i));
            readItem((*it)[i]);
        }
    }

    // Fails with the key on the path.
    [[noreturn]] void fail(const char* key, const std::string& message) const;

private:
    [[noreturn]] void missing(const char* key) const;
    [[noreturn]] void notAnArray(const char* key, Need need) const;

    const Json& j_;
    FieldReader& r_;
};

// The fields of a plain struct, each read when its key is there.
template <class R> class RecordFields {
public:
    explicit RecordFields(std::string what) : what_(std::move(what)) {}

    template <class M> void field(const char* name, M R::*member)
    {
        names_.emplace_back(name);
        reads_.push_back([name, member](const RecordReader& rec, R& out) { rec.optional(name, out.*member); });
    }

    void read(const Json& j, R& out, FieldReader& r) const
    {
        const RecordReader rec(j, r, what_, names_);
        for (const auto& read : reads_) read(rec, out);
    }

private:
    std::string what_;
    std::vector<std::string_view> names_;
    std::vector<std::function<void(const RecordReader&, R&)>> reads_;
};

// LONGSHOT_RECORD(Type, member, ...): the fields of Type, each under its member's name
// (the member list is expanded by the json library's own macro).
#define LONGSHOT_RECORD_FIELD(member) longshotFields.field(#member, &LongshotRecord::member);
#define LONGSHOT_RECORD(Type, ...)                                                       \
    [] {                                                                                 \
        using LongshotRecord = Type;                                                     \
        RecordFields<Type> longshotFields(#Type);                                        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(LONGSHOT_RECORD_FIELD, __VA_ARGS__))    \
        return longshotFields;                                                           \
    }()

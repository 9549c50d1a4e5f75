/*
 * Supports reading scene fields: error reports with file and path, the list of object references
 * to bind later, and decoding of colours, enum names and reference ids. beginField names the
 * component and field being read, and addReference files each reference under them, so beginField
 * has to come first. Malformed input ends in fail, which throws.
 */
#include "platform/data/field_reader.h"

#include <algorithm>
#include <cstdio>
#include <map>

void FieldReader::fail(const std::string& message) const
{
    // Throws, so callers need no return after it. An empty path, the document's root, is shown as
    // "/".
    throw SceneError(file_ + ": " + (path_.empty() ? std::string("/") : path_) + ": " + message);
}

void FieldReader::beginField(const void* component, const std::string& field)
{
    // Only a field that already holds a pending reference (an override of a
    // template's field) scans the list: a scene reads thousands of fields.
    if (auto it = fieldsWithReferences_.find(component); it != fieldsWithReferences_.end()) {
        std::vector<std::string>& fields = it->second;
        if (auto f = std::find(fields.begin(), fields.end(), field); f != fields.end()) {
            // The new value replaces the old one entirely: if a template's field pointed at A and
            // the override points at B, only B remains to be bound.
            std::erase_if(references_, [&](const PendingRef& p) { return p.component == component && p.field == field; });
            fields.erase(f);
        }
    }
    currentComponent_ = component;
    currentField_ = field;
}

void FieldReader::addReference(const std::string& id, std::function<bool(GameObject*, std::string&)> bind)
{
    // The file and path are copied now because binding happens after the reader has moved on.
    references_.push_back({id, idScope, file_ + ": " + path_, std::move(bind), currentComponent_, currentField_});
    std::vector<std::string>& fields = fieldsWithReferences_[currentComponent_];
    // A field holding several references is listed once, which lets beginField drop them all with
    // a single erase.
    if (std::find(fields.begin(), fields.end(), currentField_) == fields.end()) fields.push_back(currentField_);
}

void FieldReader::clearReferences()
{
    references_.clear();
    // Cleared together with the list, since its keys are component addresses that a later object
    // could reuse.
    fieldsWithReferences_.clear();
}

void FieldCodec<Color>::read(const Json& j, Color& out, FieldReader& r)
{
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned v[4] = {0, 0, 0, 255};
        const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // "#FF8000" has 7 characters, giving 3 bytes 255, 128, 0 and the preset alpha 255. On an
        // empty string the subtraction wraps, but ok is false and the loop never runs.
        const std::size_t n = (s.size() - 1) / 2;
        for (std::size_t i = 0; ok && i < n; ++i) {
            unsigned byte = 0;
            if (std::sscanf(s.c_str() + 1 + 2 * i, "%2x", &byte) != 1) r.fail("expected a colour \"#RRGGBB\"");
            v[i] = byte;
        }
        if (!ok) r.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) r.fail("expected a colour [r, g, b(, a)] or \"#RRGGBB\"");
    // Three numbers leave alpha at 1, fully opaque.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) r.fail("expected a colour [r, g, b(, a)] with numbers 0..1");
        c[i] = detail::toFloat(j[i], r);
    }
    out = {c[0], c[1], c[2], c[3]};
}

namespace {
// Created on first use because enum names are added during static initialisation of other source
// files.
std::map<std::type_index, std::vector<std::pair<std::string, int>>>& enumTable()
{
    static std::map<std::type_index, std::vector<std::pair<std::string, int>>> t;
    return t;
}
}  // namespace

void EnumNames::add(std::type_index type, std::vector<std::pair<std::string, int>> names) { enumTable()[type] = std::move(names); }

const std::vector<std::pair<std::string, int>>* EnumNames::find(std::type_index type)
{
    auto it = enumTable().find(type);
    return it == enumTable().end() ? nullptr : &it->second;
}

// Null means no reference: the result is false and id is left untouched.
bool detail::referenceId(const Json& j, FieldReader& r, std::string& id)
{
    if (j.is_null()) return false;
    // The order matters: the const lookup of "ref" needs an object that has that key. Extra keys
    // are refused too.
    if (!j.is_object() || j.size() != 1 || !j.contains("ref") || !j["ref"].is_string())
        r.fail("expected a reference {\"ref\": \"<object id>\"} or null");
    id = j["ref"].get<std::string>();
    if (id.empty()) r.fail("empty reference id");
    return true;
}

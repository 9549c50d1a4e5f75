/*
 * Parses file text and supplies the checks and failure paths behind RecordReader: the constructor
 * rejects unknown keys before a value is read, and the fail functions throw through the shared
 * FieldReader, whose path locates the fault.
 */
#include "platform/data/record_reader.h"

#include <algorithm>

Json parseJsonText(const std::string& text, const FieldReader& r)
{
    // With exceptions turned off, broken text comes back as a discarded value, which the next line
    // tests.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw SceneError(r.file() + ": not valid JSON");
    return doc;
}

RecordReader::RecordReader(const Json& j, FieldReader& r, std::string_view what, std::span<const std::string_view> keys)
    : j_(j), r_(r)
{
    if (!j.is_object()) r.fail("expected " + std::string(what) + " (an object)");
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "comment" || std::find(keys.begin(), keys.end(), it.key()) != keys.end()) continue;
        std::string known;
        for (std::string_view k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
        fail(it.key().c_str(), "unknown key \"" + it.key() + "\" of " + std::string(what) + " (known: " + known + ")");
    }
}

void RecordReader::fail(const char* key, const std::string& message) const
{
    // The scope adds the key while the message is made and removes it as the exception unwinds.
    FieldReader::Scope s(r_, key);
    r_.fail(message);
}

void RecordReader::missing(const char* key) const { r_.fail(std::string("missing \"") + key + "\""); }

void RecordReader::notAnArray(const char* key, Need need) const
{
    r_.fail(std::string(need == Required ? "expected a non-empty array of " : "expected an array of ") + key);
}

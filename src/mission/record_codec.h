// Reading a plain record (a struct of fields written as a JSON object) from
// scene data, with the same errors as component fields: an unknown key or a
// wrong kind names the file and the JSON path.
#pragma once

#include "platform/data/field_reader.h"

#include <functional>
#include <initializer_list>
#include <string>

template <class R> struct RecordField {
    const char* name;
    std::function<void(R&, const Json&, FieldReader&)> read;

    template <class M>
    RecordField(const char* fieldName, M R::*member)
        : name(fieldName), read([member](R& record, const Json& j, FieldReader& r) { readField(j, record.*member, r); })
    {
    }
};

template <class R>
void readRecord(const Json& j, R& out, FieldReader& r, const char* typeName, std::initializer_list<RecordField<R>> fields)
{
    if (!j.is_object()) r.fail(std::string("expected a ") + typeName + " {\"field\": value, ...}");
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "comment") continue;
        FieldReader::Scope s(r, it.key());
        const RecordField<R>* found = nullptr;
        for (const auto& f : fields)
            if (it.key() == f.name) found = &f;
        if (!found) r.fail("unknown field \"" + it.key() + "\" of " + typeName);
        found->read(out, *it, r);
    }
}

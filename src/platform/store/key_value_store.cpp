/*
 * Maps a value kind to its name; a value outside the enum gives "?".
 */
#include "platform/store/key_value_store.h"

const char* storeValueKindName(StoreValueKind kind)
{
    switch (kind) {
    case StoreValueKind::Int: return "int";
    case StoreValueKind::Float: return "float";
    case StoreValueKind::String: return "string";
    }
    return "?";
}

// Reads a whole file as text without throwing: a directory or a read error
// becomes a reason the caller can show ("cannot read X: is a directory").
#pragma once

#include <string>

struct TextFile {
    bool opened = false;  // false: no such file, or it could not be opened
    bool ok = false;      // opened and read whole
    std::string text;
    std::string error;    // when opened but not ok: "cannot read PATH: reason"
};

TextFile readTextFile(const std::string& path);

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

// Replaces a file whole or not at all: the text goes to a temporary file in
// the same folder, is flushed to disk and renamed over the old one, so a crash
// or a full disk leaves the old file as it was. False with the reason on failure.
bool writeTextFileAtomically(const std::string& path, const std::string& text, std::string& error);

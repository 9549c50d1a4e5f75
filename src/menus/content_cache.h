// The cache of downloaded content files: "<persistent data>/<name>.xml" with
// its version under "<name>_version". A file is replaced only by a document
// that parses and carries an integer version, and only whole (written to a
// temporary file beside it and renamed), so a bad answer never spoils it.
#pragma once

#include <string>

namespace content_cache {

// Names stay inside the data folder: not empty, no "..", no "/" or "\".
bool validName(const std::string& name);
// The cached file of a name: the data folder, one separator, name + ".xml".
std::string path(const std::string& name);
bool exists(const std::string& name);
// The version a document carries; false with the reason when it is not a content document.
bool versionOf(const std::string& body, int& version, std::string& why);
// Writes the document and then its version key; false with the reason, leaving both as they were.
bool store(const std::string& name, const std::string& body, std::string& why);

}  // namespace content_cache

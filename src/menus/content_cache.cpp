/*
 * Checks, writes and looks up cached content files, with store() as the one way in: name, then
 * document, then file, then version key. Each step runs only if the one before it succeeded.
 */
#include "menus/content_cache.h"

#include "mission/progress_store.h"
#include "platform/core/text_file.h"
#include "platform/data/xml_document.h"
#include "platform/store/player_prefs.h"
#include "platform/system/app_paths.h"

#include <filesystem>

namespace content_cache {

bool validName(const std::string& name)
{
    return !name.empty() && name.find("..") == std::string::npos && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

std::string path(const std::string& name) { return AppPaths::persistentDataPath() + "/" + name + ".xml"; }

bool exists(const std::string& name)
{
    std::error_code ec;
    // The name is tested first, so a bad one never reaches the disk; the error_code overload gives
    // false instead of throwing when the path cannot be read.
    return validName(name) && std::filesystem::is_regular_file(path(name), ec);
}

bool versionOf(const std::string& body, int& version, std::string& why)
{
    XmlDocument doc;
    if (!doc.parse(body)) {
        why = "not an XML document: " + doc.error();
        return false;
    }
    if (!contentVersion(doc, version)) {
        why = "no integer version in the root's first child";
        return false;
    }
    return true;
}

bool store(const std::string& name, const std::string& body, std::string& why)
{
    if (!validName(name)) {
        why = "bad file name \"" + name + "\"";
        return false;
    }
    int version = 0;
    if (!versionOf(body, version, why)) return false;
    if (!writeTextFileAtomically(path(name), body, why)) return false;
    // Written last, so the key never announces a version whose file failed to be written.
    PlayerPrefs::SetInt(keys::fileVersion(name), version);
    return true;
}

}  // namespace content_cache

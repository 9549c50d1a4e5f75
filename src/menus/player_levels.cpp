/*
 * Looks up one level's entry in an XML table and copies its numbers into the component. Start
 * feeds in the shipped table and checkFileExists a cached one; both go through readingData, so the
 * later successful read overwrites the earlier values.
 */
#include "menus/player_levels.h"

#include "menus/content_cache.h"
#include "mission/progress_store.h"
#include "platform/core/log.h"
#include "platform/core/text_file.h"
#include "platform/data/component_registration.h"
#include "platform/data/xml_document.h"
#include "platform/store/player_prefs.h"
#include "platform/system/app_paths.h"

void PlayerLevels::Start()
{
    const TextFile table = readTextFile(AppPaths::dataPath() + "/CustomData/PlayerLevels.xml");
    if (!table.ok) {
        Log::error("PlayerLevels: no XP table at CustomData/PlayerLevels.xml");
        return;
    }
    readingData(table.text);
}

// Entries are matched by element name: a stored level of 4 selects xp_4, and its xp_need and
// player_level children fill the two fields. True means only that the text parsed; with no
// matching entry the fields keep their old values.
bool PlayerLevels::readingData(const std::string& xml)
{
    XmlDocument doc;
    if (!doc.parse(xml)) {
        Log::error("PlayerLevels: the XP table is not XML: ", doc.error());
        return false;
    }
    // The entries are looked for under the root's last child only.
    const XmlNode levels = doc.root().lastChild();
    const std::string wanted = "xp_" + std::to_string(PlayerPrefs::GetInt(keys::curr_lvl, defaults::curr_lvl));
    for (const XmlNode& entry : levels.children()) {
        if (entry.name() != wanted) continue;
        for (const XmlNode& field : entry.children()) {
            int value = 0;
            // Text that is not an integer is skipped, leaving that field as it was.
            if (!parseXmlInteger(field.text(), value)) continue;
            if (field.name() == "xp_need") xpNeeded = value;
            else if (field.name() == "player_level") levelNo = value;
        }
    }
    return true;
}

void PlayerLevels::checkFileExists(const std::string& file)
{
    if (!content_cache::exists(file)) return;
    const TextFile cached = readTextFile(content_cache::path(file));
    if (cached.ok) readingData(cached.text);
}

std::string PlayerLevels::getPath(const std::string& name) { return AppPaths::persistentDataPath() + "/" + name; }

LONGSHOT_COMPONENT(PlayerLevels)
{
    r.field("xpNeeded", &PlayerLevels::xpNeeded);
    r.field("levelNo", &PlayerLevels::levelNo);
}

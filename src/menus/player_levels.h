// PlayerLevels: reads the player-XP table shipped as CustomData/PlayerLevels
// (or a cached copy) and keeps the entry of the stored "curr_lvl". Nothing in
// play reads it yet; it is the table's reader.
#pragma once

#include "platform/core/component.h"

#include <string>

class PlayerLevels : public Component {
public:
    // State, from the table.
    int xpNeeded = 0;
    int levelNo = 0;
    int size = 0;  // never read

    void Start() override;
    // False (logged) when the text is not an XP table.
    bool readingData(const std::string& xml);
    void checkFileExists(const std::string& file);
    std::string getPath(const std::string& name);
};

// What a scene's last whole build checked, kept in the persistent data folder:
// a key made of every data file's name, size and change time and of the
// executable's, written once a scene built whole without a fault. While the key
// still matches, the loader may leave switched-off parts of the scene unbuilt
// until they are switched on: any change to the data or the program misses the
// key, and the next load builds (and so checks) everything again.
#pragma once

#include <string>

namespace SceneCheckStamp {

// The key for a scene file under the data root as it stands now.
std::string key(const std::string& sceneFile);
// The stamp of this scene: empty when there is none. A scene whose parts
// cannot wait is stamped "<key> whole", so its loads do not try again.
std::string read(const std::string& sceneName);
void write(const std::string& sceneName, const std::string& stamp);

}  // namespace SceneCheckStamp

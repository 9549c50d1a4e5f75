// StartUp, the data-update splash: a random tip, then the check of the
// content files one after another (each cached file's version asked of the
// server, a newer or missing file downloaded), then the background load of
// the next scene with its bar. Every transfer error skips that file and the
// chain goes on; with no content host the check is skipped and the next scene
// loads at once, so the game starts as fast offline as online.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

#include <memory>
#include <string>
#include <vector>

class AsyncSceneLoad;
class GameObject;
class Image;
class Text;
class WebRequest;
struct WebRequestLimits;

class StartUp : public Component {
public:
    // Scene fields.
    std::vector<std::string> tips;
    Ref<Text> tipText;
    std::vector<std::string> files;  // content names, without ".xml"
    std::vector<std::string> url;    // address of each file; relative ones are on the content host
    Ref<Text> progress;
    Ref<Image> bar;
    Ref<GameObject> LoadingBarObj;
    Ref<Image> loadingBar;
    int nextSceneIndex = 1;          // build index of the scene after the splash
    bool checkFilesAtStart = true;   // run the file check before the next scene when a host is set
    float timeoutSeconds = 10.0f;    // longest wait for one transfer (real time)

    // State.
    int counter = 0;
    std::string fileName, fileURL, filePath;
    std::string action;

    void Awake() override;
    void Start() override;
    void Update() override;

    void BtnAction();
    void chkFile();
    void checkFileExists(const std::string& name);
    std::string getPath(const std::string& name);

    const std::shared_ptr<AsyncSceneLoad>& pending() const { return op; }

private:
    enum class Kind { Download, Update };
    Routine validateVersion(std::string address, std::string name, int index);
    Routine download(std::string address, std::string name, int index, Kind kind);
    void status(int index, const char* message);
    void fileDone(int index);
    void skipFile(int index, const std::string& why);
    WebRequestLimits limits() const;

    std::shared_ptr<AsyncSceneLoad> op;
    int statusIndex = -1;
    const char* statusMessage = nullptr;
};

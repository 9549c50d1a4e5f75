/*
 * Walks the content files and then loads the next scene, steered by the string action: "refresh"
 * starts the walk, "next" the load. For each file chkFile picks the entry and checkFileExists
 * starts a routine; that routine ends in fileDone or skipFile, and both lead back to chkFile. Once
 * the list is used up, chkFile itself switches action to "next". The routines carry their own
 * 1-based file index, while counter holds the position of the walk.
 */
#include "menus/start_up.h"

#include "menus/content_cache.h"
#include "mission/progress_store.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/input/input.h"
#include "platform/net/web_request.h"
#include "platform/store/player_prefs.h"
#include "platform/system/app_paths.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void StartUp::Awake()
{
    // Seeds a version for files that have none stored; existing numbers stay, since
    // validateVersion compares the server's number with them.
    for (const std::string& name : files)
        if (!PlayerPrefs::HasKey(keys::fileVersion(name))) PlayerPrefs::SetInt(keys::fileVersion(name), defaults::FileVersion);
}

void StartUp::Start()
{
    if (Text* t = tipText.get(); t && !tips.empty())
        t->text = tips[static_cast<std::size_t>(Random::range(0, static_cast<int>(tips.size())))];
    Time::setTimeScale(1.0f);
    const bool check = checkFilesAtStart && !files.empty() && !AppPaths::contentHost().empty();
    // Has to be set before BtnAction, which branches on it.
    action = check ? "refresh" : "next";
    BtnAction();
}

void StartUp::Update()
{
    if (Input::getKeyUp("Escape")) Engine::get().requestQuit();
    if (op && !op->isDone())
        if (Image* b = loadingBar.get()) b->fillAmount = op->progress();
}

void StartUp::BtnAction()
{
    if (action == "next") {
        if (op) return;  // one load of the next scene
        const auto& list = Engine::get().scenes().buildList();
        if (nextSceneIndex < 0 || nextSceneIndex >= static_cast<int>(list.size())) {
            Log::error("StartUp: scene build index ", nextSceneIndex, " is out of range");
            return;
        }
        op = Engine::get().scenes().loadSceneAsync(list[static_cast<std::size_t>(nextSceneIndex)]);
        if (GameObject* panel = LoadingBarObj.get()) panel->setActive(true);
    } else if (action == "refresh") {
        counter = 0;
        chkFile();
    }
}

void StartUp::chkFile()
{
    const int count = static_cast<int>(files.size());
    if (counter < count) {
        const int index = counter;
        fileName = files[static_cast<std::size_t>(index)];
        fileURL = index < static_cast<int>(url.size()) ? url[static_cast<std::size_t>(index)] : std::string();
        // Counted before the check, so the index in use is 1-based and a file that fails at once
        // still moves the walk on. With four files the first shows 1/4, a fill of 0.25.
        ++counter;
        action = "refresh";
        if (Image* b = bar.get()) b->fillAmount = static_cast<float>(counter) / static_cast<float>(count);
        checkFileExists(fileName);
        return;
    }
    action = "next";
    BtnAction();
}

void StartUp::checkFileExists(const std::string& name)
{
    const int index = counter;  // chkFile counted this file already
    // Tested before the name goes into a path. skipFile leads back to chkFile within this same
    // call, which ends because counter has already moved.
    if (!content_cache::validName(name)) {
        skipFile(index, "bad content file name \"" + name + "\"");
        return;
    }
    filePath = getPath(name);
    const std::string address = AppPaths::contentAddress(fileURL);
    if (content_cache::exists(name)) startRoutine(validateVersion(address, name, index));
    else startRoutine(download(address, name, index, Kind::Download));
}

std::string StartUp::getPath(const std::string& name)
{
    filePath = AppPaths::persistentDataPath() + "/" + name;
    return filePath;
}

// The routines call this each frame while they wait, so repeats are dropped. Messages are compared
// and kept by pointer, so pass string literals. Each begins with the closing bracket: index 2 of 5
// with "] Downloaded" gives "[2/5] Downloaded".
void StartUp::status(int index, const char* message)
{
    // Written when it changes, and logged, so every line of the chain is on record.
    if (index == statusIndex && message == statusMessage) return;
    statusIndex = index;
    statusMessage = message;
    const std::string line = "[" + std::to_string(index) + "/" + std::to_string(files.size()) + message;
    Log::info("StartUp ", line);
    if (Text* t = progress.get()) t->text = line;
}

void StartUp::fileDone(int index)
{
    if (Image* b = bar.get()) b->fillAmount = static_cast<float>(index) / static_cast<float>(files.size());
    chkFile();
}

void StartUp::skipFile(int index, const std::string& why)
{
    Log::warning("Content file ", index, "/", files.size(), " skipped: ", why);
    status(index, "] Check your internet connection!");
    // Must come before fileDone: after the last file chkFile sets "next" and starts the scene
    // load, and a later "refresh" would overwrite that.
    action = "refresh";
    fileDone(index);
}

WebRequestLimits StartUp::limits() const
{
    WebRequestLimits l;
    l.timeoutMs = static_cast<long>(timeoutSeconds * 1000.0f);
    // 10 s gives 10000 ms in all with 3000 to connect; 2 s gives 2000 for both.
    l.connectTimeoutMs = l.timeoutMs < 3000 ? l.timeoutMs : 3000;
    return l;
}

// Parameters are taken by value because the routine goes on after checkFileExists has returned and
// its local address is gone.
Routine StartUp::validateVersion(std::string address, std::string name, int index)
{
    const std::shared_ptr<const WebRequest> request = WebService::get(address, limits());
    do {
        status(index, "] Checking Update... ");
        co_await NextFrame{};
    } while (!request->isDone());
    if (!request->succeeded()) {
        skipFile(index, address + ": " + request->error());
        co_return;
    }
    int version = 0;
    std::string why;
    if (!content_cache::versionOf(request->body(), version, why)) {
        skipFile(index, address + ": " + why);
        co_return;
    }
    // Any difference counts, a lower server number too. The download takes over the index and
    // reports the file's end, so this routine returns without fileDone; calling it as well would
    // advance the walk twice.
    if (version != PlayerPrefs::GetInt(keys::fileVersion(name), defaults::FileVersion)) {
        startRoutine(download(address, name, index, Kind::Update));
        co_return;
    }
    status(index, "] Downloaded");
    fileDone(index);
}

Routine StartUp::download(std::string address, std::string name, int index, Kind kind)
{
    const std::shared_ptr<const WebRequest> request = WebService::get(address, limits());
    const char* waiting = kind == Kind::Download ? "] Downloading necessary files..." : "] Installing Update... ";
    do {
        status(index, waiting);
        co_await NextFrame{};
    } while (!request->isDone());
    // An empty why means success; each failure puts the address and a colon in front, so the text
    // is not empty then.
    std::string why;
    if (!request->succeeded()) why = address + ": " + request->error();
    else if (!content_cache::store(name, request->body(), why)) why = address + ": " + why;
    if (!why.empty()) {
        skipFile(index, why);
        co_return;
    }
    status(index, kind == Kind::Download ? "] Downloaded Successfully" : "] Successfully Updated");
    Log::info("Content file ", name, " version ", PlayerPrefs::GetInt(keys::fileVersion(name)), " saved");
    fileDone(index);
}

LONGSHOT_COMPONENT(StartUp)
{
    r.field("tips", &StartUp::tips);
    r.field("tipText", &StartUp::tipText);
    r.field("files", &StartUp::files);
    r.field("url", &StartUp::url);
    r.field("progress", &StartUp::progress);
    r.field("bar", &StartUp::bar);
    r.field("LoadingBarObj", &StartUp::LoadingBarObj);
    r.field("loadingBar", &StartUp::loadingBar);
    r.field("nextSceneIndex", &StartUp::nextSceneIndex);
    r.field("checkFilesAtStart", &StartUp::checkFilesAtStart);
    r.field("timeoutSeconds", &StartUp::timeoutSeconds);
    r.op("BtnAction", &StartUp::BtnAction);
}

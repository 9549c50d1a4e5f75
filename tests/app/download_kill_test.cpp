// The game killed (SIGKILL) at moments spread over the splash's content
// downloads: every cached file is afterwards byte for byte the old one or the
// new one, never a mix or a cut, and the next launch finishes the update.
#include "loopback_server.h"
#include "test_world.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <sys/wait.h>

namespace {

const char* const kFiles[] = {"Tasks", "PlayerLevels", "Tips"};

std::string readAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string shipped(const std::string& name) { return readAll(TestWorld::dataPath("remote/" + name + ".xml")); }

// The same document one version older.
std::string older(const std::string& name)
{
    std::string body = shipped(name);
    const std::size_t at = body.find("<version>2</version>");
    if (at != std::string::npos) body.replace(at, 20, "<version>1</version>");
    return body;
}

pid_t launch(const std::filesystem::path& data, const std::string& host, const std::filesystem::path& log)
{
    const std::string binary = std::string(LONGSHOT_BINARY_DIR) + "/longshot";
    const pid_t pid = fork();
    if (pid == 0) {
        // Long enough in simulated time that only the kill ends it; the downloads run in real time.
        execl(binary.c_str(), binary.c_str(), "--headless", "--scene", "Splash", "--seconds", "86400", "--content-host", host.c_str(),
              "--data-dir", data.c_str(), "--log", log.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

TEST(DownloadKill, AKilledDownloadLeavesEachCachedFileOldOrNewNeverAMix)
{
    LoopbackServer server;
    ASSERT_TRUE(server.running());
    for (const char* name : kFiles) server.serve(std::string(name) + ".xml", shipped(name));
    const std::string host = server.address("/slow/");  // each file dribbles in over about 1 s
    TestWorld w;
    int updated = 0, untouched = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::filesystem::path data = w.dataDir() / ("run" + std::to_string(round));
        std::filesystem::create_directories(data);
        for (const char* name : kFiles) std::ofstream(data / (std::string(name) + ".xml"), std::ios::binary) << older(name);
        const pid_t pid = launch(data, host, w.dataDir() / "log.txt");
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + 420 * round));  // from the first transfer to past the last
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the run was still going when killed";
        for (const char* name : kFiles) {
            const std::string now = readAll(data / (std::string(name) + ".xml"));
            const bool isNew = now == shipped(name);
            const bool isOld = now == older(name);
            EXPECT_TRUE(isNew || isOld) << name << " is neither version:\n" << now;
            updated += isNew;
            untouched += isOld;
        }
    }
    EXPECT_GT(untouched, 0) << "some kills came before a file was replaced";
    // The next launch after the last kill finishes the update.
    const std::filesystem::path data = w.dataDir() / "run0";
    const pid_t pid = launch(data, host, w.dataDir() / "log.txt");
    bool done = false;
    for (int i = 0; i < 100 && !done; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        done = true;
        for (const char* name : kFiles) done = done && readAll(data / (std::string(name) + ".xml")) == shipped(name);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(done) << "a relaunch downloads what the killed run did not";
    EXPECT_GT(updated, 0) << "some kills came after a file was replaced";
}

}  // namespace

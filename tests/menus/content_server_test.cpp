// The development content server (scripts/content-server) and the real splash:
// the splash fills the cache from it and goes on to the intro; the more-games
// feed and its icons come from it too. Offline, the splash goes straight on.
#include "menus/load_assets.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/text_file.h"
#include "platform/store/player_prefs.h"
#include "platform/system/app_paths.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_set.h"
#include "test_world.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// scripts/content-server on a free port; it prints "Serving HTTP on 127.0.0.1 port N ...".
class ContentServer {
public:
    // Forks a child that runs the script with its output on a pipe, then blocks until the first
    // line arrives and takes the port from it.
    ContentServer()
    {
        int out[2];
        // With no pipe, pid_ stays -1 and port_ stays 0, so running() is false and the destructor
        // has no child to stop.
        if (pipe(out) != 0) return;
        const std::string script = std::string(LONGSHOT_TESTS_DIR) + "/../scripts/content-server";
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) dup2(quiet, 2);  // its request log
            close(out[0]);
            close(out[1]);
            execlp("bash", "bash", script.c_str(), "0", static_cast<char*>(nullptr));
            // Reached only when exec fails. _exit skips the exit handlers and buffered output the
            // child copied from the test process.
            _exit(127);
        }
        // The parent's write end must go before the read: with it open, a script that ends without
        // printing would leave read() waiting for ever.
        close(out[1]);
        std::string line;
        char c = 0;
        while (pid_ > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        const std::size_t at = line.find(" port ");
        // 6 is the length of " port ". atoi stops at the first character that is no digit, so "...
        // port 8123 ..." gives 8123.
        if (at != std::string::npos) port_ = std::atoi(line.c_str() + at + 6);
    }
    // Waits for the child after the signal so that no zombie process is left behind.
    ~ContentServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool running() const { return port_ > 0; }
    std::string host() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    // -1 means no child. The destructor tests for it because kill() with -1 signals every process
    // it may reach.
    pid_t pid_ = -1;
    int port_ = 0;
};

// The expected text, read straight from the data folder and not through the server.
std::string remote(const std::string& name) { return readTextFile(AppPaths::dataPath() + "/remote/" + name).text; }

class ContentServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without a server.
        ASSERT_TRUE(server.running());
        AppPaths::setContentHost(server.host());
    }
    // The host is static and outlives the fixture, so later tests would otherwise ask a server
    // that has stopped.
    void TearDown() override { AppPaths::setContentHost(""); }

    // Up to 4000 frames with at least 2 ms of sleep each, so a download has 8 s or more of real
    // time. The last done() counts a condition met on the final frame.
    template <class F> bool stepWithTime(F done)
    {
        for (int i = 0; i < 4000 && !done(); ++i) {
            w.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // Declared before the world, so it starts first and still runs while the world is destroyed.
    ContentServer server;
    TestWorld w;
};

TEST_F(ContentServerTest, TheSplashFillsTheCacheFromTheServerAndGoesOnToTheIntro)
{
    ASSERT_TRUE(w.engine().scenes().loadSceneNow("Splash"));
    ASSERT_TRUE(stepWithTime([&] { return w.engine().scenes().activeSceneName() == "Intro"; }));
    for (const char* name : {"Tasks", "PlayerLevels", "Tips"}) {
        const TextFile cached = readTextFile(AppPaths::persistentDataPath() + "/" + name + ".xml");
        EXPECT_EQ(cached.text, remote(std::string(name) + ".xml")) << name;
        // The download moves the stored version to 2; the offline test below finds 1 under the
        // Tasks key.
        EXPECT_EQ(PlayerPrefs::GetInt(std::string(name) + "_version"), 2) << name;
    }
}

TEST_F(ContentServerTest, TheFeedAndItsIconsComeFromTheServer)
{
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "More", "components": [{"type": "LoadAssets",
        "ItemPrefeb": "more_games_icon"}]}]})"));
    LoadAssets* more = GameObject::find("More")->getComponent<LoadAssets>();
    // Three entries in Tex do not mean three pictures, so the wait goes on until each has its full
    // width.
    ASSERT_TRUE(stepWithTime([&] {
        if (more->Tex.size() != 3 || more->FeatureTex.width == 0) return false;
        for (const PixelImage& icon : more->Tex)
            if (icon.width != LoadAssets::kIconSize) return false;
        return true;
    }));
    EXPECT_EQ(more->FeatureOpenURL, "https://longshot.invalid/games/featured");
    EXPECT_TRUE(GameObject::find("3"));
    // Each icon is on its button: the button's sprite is the downloaded picture itself.
    ASSERT_EQ(more->IconImages.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Image* icon = more->IconImages[i].get();
        ASSERT_TRUE(icon);
        const SpriteInfo& sprite = SpriteSet::info(icon->sprite.id);
        EXPECT_EQ(sprite.width, LoadAssets::kIconSize);
        EXPECT_EQ(sprite.height, LoadAssets::kIconSize);
        std::vector<std::uint8_t> drawn;
        SpriteSet::rasterize(icon->sprite.id, drawn);
        // Comparing every byte catches a button that shows a picture of the right size but from
        // another icon.
        EXPECT_EQ(drawn, more->Tex[i].rgba);
    }
}

TEST(RuntimePictures, APictureAddedUnderTheSameNameReplacesItsPixelsAndIsUploadedAgain)
{
    // Two pixels of four bytes each: 2 x 1 x 4 = 8 values.
    const int id = SpriteSet::addPicture("test-picture", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    EXPECT_GT(id, SpriteSet::find("arc_down")) << "after the built-in sprites";
    const int generation = SpriteSet::generation(id);
    EXPECT_GT(generation, 0);
    // The id stays the same while the size and pixels change, so whoever holds the id gets the new
    // picture.
    EXPECT_EQ(SpriteSet::addPicture("test-picture", 1, 1, {1, 2, 3, 4}), id) << "no second copy";
    EXPECT_EQ(SpriteSet::generation(id), generation + 1);
    EXPECT_EQ(SpriteSet::info(id).width, 1);
    std::vector<std::uint8_t> rgba;
    SpriteSet::rasterize(id, rgba);
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    // 2 x 2 pixels need 16 bytes and only 4 are given, so the answer is 0 and not an id.
    EXPECT_EQ(SpriteSet::addPicture("bad", 2, 2, {1, 2, 3, 4}), 0) << "pixels that do not fill the size are refused";
    EXPECT_EQ(SpriteSet::generation(0), 0);
}

TEST(ContentOffline, WithNoHostTheSplashGoesStraightToTheIntroAndWritesNothing)
{
    AppPaths::setContentHost("");
    TestWorld w;
    ASSERT_TRUE(w.engine().scenes().loadSceneNow("Splash"));
    // No sleep between frames here, since without a host there is no transfer to wait for.
    ASSERT_TRUE(w.stepUntil([&] { return w.engine().scenes().activeSceneName() == "Intro"; }, 120));
    EXPECT_FALSE(readTextFile(AppPaths::persistentDataPath() + "/Tasks.xml").opened);
    EXPECT_EQ(PlayerPrefs::GetInt("Tasks_version"), 1);
}

}  // namespace

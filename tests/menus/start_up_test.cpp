// The splash's content check against a loopback server: files download with
// their versions, a newer version replaces the cache, and every bad answer
// leaves the cache byte for byte as it was while the chain goes on.
#include "loopback_server.h"
#include "menus/start_up.h"
#include "platform/core/game_object.h"
#include "platform/core/text_file.h"
#include "platform/store/player_prefs.h"
#include "platform/system/app_paths.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "test_world.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// Builds a small versioned document. Tests call it with the same arguments for what is served and
// what is expected, so the comparison covers the whole text.
std::string doc(int version, const std::string& payload = "tasks")
{
    return "<data><version>" + std::to_string(version) + "</version><body>" + payload + "</body></data>";
}

// Writes the items as a JSON array of strings: a and b become ["a", "b"], and no items give [].
// Only backslashes are escaped, so an item must not contain a double quote.
std::string quoted(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string escaped;
        for (const char c : items[i]) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        out += (i ? ", \"" : "\"") + escaped + "\"";
    }
    return out + "]";
}

// Each test gets its own server and world. Tests put documents on the server first, then build a
// splash, run its chain and look at the files, stored versions and status lines left behind.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.running());
        // Bare file names in a splash's url list resolve against this folder, while full addresses
        // are used as they are.
        AppPaths::setContentHost(server.address("/files/"));
    }
    // The content host is static and outlives the fixture, so it must not keep pointing at a
    // server that is gone.
    void TearDown() override { AppPaths::setContentHost(""); }

    // A splash with the given files; the next scene index is out of the build
    // list, so the chain's end shows as the next load being asked for.
    StartUp* splash(const std::vector<std::string>& files, const std::vector<std::string>& urls)
    {
        // The bar starts empty, so a full bar at the end is the chain's doing. The one-second
        // timeout keeps the case of a server that never answers short.
        const std::string json = R"({"objects": [
          {"id": "status", "name": "Status", "components": [{"type": "Text"}]},
          {"id": "bar", "name": "Bar", "components": [{"type": "Image", "fillAmount": 0}]},
          {"name": "Splash", "components": [{"type": "StartUp", "files": )" + quoted(files) + R"(, "url": )" + quoted(urls) +
                                 R"(, "progress": {"ref": "status"}, "bar": {"ref": "bar"}, "nextSceneIndex": 99, "timeoutSeconds": 1}]}]})";
        // Returns null when the scene is refused; callers assert on the pointer before they run
        // the chain.
        if (!w->loadSceneJson(json)) return nullptr;
        return GameObject::find("Splash")->getComponent<StartUp>();
    }

    // Frames with a little real time between them, until the chain asks for the next scene.
    bool runChain(StartUp* s)
    {
        // The answers arrive in real time, not in game time, so frames alone would run out too
        // early. 4000 rounds with 2 ms of sleep allow at least 8 seconds, well over the one-second
        // timeout of a single file.
        for (int i = 0; i < 4000; ++i) {
            w->step();
            if (s->action == "next") return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // Status lines are logged as they change; "[1/2] Downloaded" must not match "[1/2] Downloaded Successfully".
    bool saw(const std::string& line) const
    {
        // A line matches when it ends with the wanted text and has "StartUp " right before it. The
        // length is checked first, because the subtraction would wrap around for a log line
        // shorter than the text.
        for (const std::string& l : w->log().lines())
            if (l.size() >= line.size() && l.compare(l.size() - line.size(), line.size(), line) == 0 &&
                l.find("StartUp " + line) != std::string::npos)
                return true;
        return false;
    }

    // Puts a file and its stored version in place as an earlier run would have left them. Binary
    // mode keeps the bytes unchanged, and the temporary stream closes at the end of its statement,
    // so the file is complete before the chain starts.
    static void cache(const std::string& name, const std::string& content, int version)
    {
        std::ofstream(AppPaths::persistentDataPath() + "/" + name + ".xml", std::ios::binary) << content;
        PlayerPrefs::SetInt(name + "_version", version);
    }
    // The opened flag of the result tells a missing file from an empty one.
    static TextFile cached(const std::string& name) { return readTextFile(AppPaths::persistentDataPath() + "/" + name + ".xml"); }

    // Members are destroyed in reverse order, so the world goes first, while the server is still
    // there. Keep this order.
    LoopbackServer server;
    std::unique_ptr<TestWorld> w = std::make_unique<TestWorld>();
};

TEST_F(StartUpTest, AFreshInstallDownloadsEveryFileWithItsVersion)
{
    server.serve("a.xml", doc(2, "alpha"));
    server.serve("b.xml", doc(5, "beta"));
    server.serve("c.xml", doc(7, "gamma"));
    // The first two addresses are relative to the content host and the third is complete, so both
    // forms are covered.
    StartUp* s = splash({"a", "b", "c"}, {"a.xml", "b.xml", server.address("/files/c.xml")});
    ASSERT_TRUE(s);
    ASSERT_TRUE(runChain(s));
    EXPECT_EQ(cached("a").text, doc(2, "alpha"));
    EXPECT_EQ(cached("b").text, doc(5, "beta"));
    EXPECT_EQ(cached("c").text, doc(7, "gamma"));
    EXPECT_EQ(PlayerPrefs::GetInt("a_version"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("b_version"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("c_version"), 7);
    for (const char* line : {"[1/3] Downloaded Successfully", "[2/3] Downloaded Successfully", "[3/3] Downloaded Successfully"})
        EXPECT_TRUE(saw(line)) << line;
    EXPECT_TRUE(saw("[1/3] Downloading necessary files..."));
    EXPECT_FLOAT_EQ(GameObject::find("Bar")->getComponent<Image>()->fillAmount, 1.0f);
    EXPECT_TRUE(w->log().contains("StartUp: scene build index 99 is out of range"));  // the next scene was asked for
    // A download goes through a .part file, and none may remain once the chain is done.
    EXPECT_FALSE(std::filesystem::exists(AppPaths::persistentDataPath() + "/a.xml.part"));
}

TEST_F(StartUpTest, ANewerVersionReplacesTheCacheAndTheSameVersionIsKept)
{
    cache("old", doc(1, "old"), 1);
    cache("same", doc(4, "mine"), 4);
    server.serve("old.xml", doc(3, "new"));
    // Same version but another body: a needless download would show as "theirs" in the cache.
    server.serve("same.xml", doc(4, "theirs"));
    StartUp* s = splash({"old", "same"}, {"old.xml", "same.xml"});
    ASSERT_TRUE(s);
    ASSERT_TRUE(runChain(s));
    EXPECT_EQ(cached("old").text, doc(3, "new"));
    EXPECT_EQ(PlayerPrefs::GetInt("old_version"), 3);
    // The status tells the outcomes apart: "Successfully Updated" for a replaced file, plain
    // "Downloaded" for one kept as it was.
    EXPECT_TRUE(saw("[1/2] Successfully Updated"));
    EXPECT_EQ(cached("same").text, doc(4, "mine"));  // no download when the versions agree
    EXPECT_EQ(PlayerPrefs::GetInt("same_version"), 4);
    EXPECT_TRUE(saw("[2/2] Downloaded"));
}

TEST_F(StartUpTest, EveryBadAnswerLeavesTheCacheAsItWasAndTheChainGoesOn)
{
    server.serve("badversion.xml", "<data><version>three</version></data>");
    server.serve("noversion.xml", "<data/>");
    // A good second file in every run shows that the failure of the first does not stop the chain.
    server.serve("after.xml", doc(6, "after"));
    struct Case {
        const char* what;
        std::string address;
    };
    // The addresses fail at different stages: at the connection, in the status, in the body or in
    // the version text. Each case runs twice, with and without a cached file, which makes 20
    // chains.
    const Case cases[] = {
        {"not found", server.address("/files/missing.xml")},
        {"server error", server.address("/status/500")},
        {"an HTML page", server.address("/html")},
        {"truncated body", server.address("/truncated")},
        {"body over the cap", server.address("/big/5000000")},
        {"redirect loop", server.address("/loop")},
        {"never answers", server.address("/hang")},
        {"version not a number", server.address("/files/badversion.xml")},
        {"no version", server.address("/files/noversion.xml")},
        {"nobody listening", "http://127.0.0.1:1/x.xml"},
    };
    for (const Case& c : cases) {
        for (const bool wasCached : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (wasCached ? ", cached before" : ", fresh install"));
            // The old world is destroyed before the next is built; assigning directly would have
            // both alive at once.
            w.reset();  // one data folder and store per case
            w = std::make_unique<TestWorld>();
            // The content is no valid document and holds a control byte, so any rewriting or
            // parsing of the cache on the way would change it.
            if (wasCached) cache("bad", "ORIGINAL \x01 bytes", 1);
            StartUp* s = splash({"bad", "after"}, {c.address, "after.xml"});
            ASSERT_TRUE(s);
            ASSERT_TRUE(runChain(s));
            const TextFile bad = cached("bad");
            // With a cache the file must still be there; on a fresh install a bad answer must not
            // create one.
            EXPECT_EQ(bad.opened, wasCached);
            if (wasCached) {
                EXPECT_EQ(bad.text, "ORIGINAL \x01 bytes");
            }
            // The same number fits both runs: the cached one stored 1 itself, and a missing
            // version starts at 1.
            EXPECT_EQ(PlayerPrefs::GetInt("bad_version"), 1);
            EXPECT_TRUE(saw("[1/2] Check your internet connection!"));
            EXPECT_FALSE(saw("[1/2] Downloaded Successfully"));
            EXPECT_FALSE(saw("[1/2] Successfully Updated"));
            EXPECT_FALSE(saw("[1/2] Downloaded"));
            EXPECT_EQ(cached("after").text, doc(6, "after"));  // the chain went on
            EXPECT_FALSE(std::filesystem::exists(AppPaths::persistentDataPath() + "/bad.xml.part"));
        }
    }
}

TEST_F(StartUpTest, NamesThatWouldLeaveTheDataFolderAreRefused)
{
    server.serve("evil.xml", doc(2, "evil"));
    // All four entries point at the same valid document, so only the names can be the reason for a
    // refusal. quoted() doubles the backslash, so the splash receives the last name with a single
    // one.
    StartUp* s = splash({"", "../evil", "sub/evil", "sub\\evil"}, {"evil.xml", "evil.xml", "evil.xml", "evil.xml"});
    ASSERT_TRUE(s);
    ASSERT_TRUE(runChain(s));
    // This is where "../evil" would have landed, one level above the data folder.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(AppPaths::persistentDataPath()).parent_path() / "evil.xml"));
    // The status of the fourth file shows that the three refusals before it did not end the chain.
    EXPECT_TRUE(saw("[4/4] Check your internet connection!"));
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(AppPaths::persistentDataPath()))
        files += e.path().extension() == ".xml";
    EXPECT_EQ(files, 0u);
}

// Uses no fixture and so no server: the chain must finish within a single frame, without waiting
// for a timeout.
TEST(StartUpOffline, WithNoContentHostTheNextSceneLoadsAtOnce)
{
    AppPaths::setContentHost("");
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "Splash", "components": [{"type": "StartUp",
        "files": ["a", "b"], "url": ["a.xml", "b.xml"], "tips": ["one", "two"], "nextSceneIndex": 99}]}]})"));
    StartUp* s = GameObject::find("Splash")->getComponent<StartUp>();
    w.step();
    EXPECT_EQ(s->action, "next");
    EXPECT_EQ(s->counter, 0);  // no file was looked at
    EXPECT_TRUE(w.log().contains("StartUp: scene build index 99 is out of range"));
    EXPECT_EQ(PlayerPrefs::GetInt("a_version"), 1);  // absent versions start at 1
}

}  // namespace

// The XML content readers: the XP table, the more-games feed and its icons,
// and the data-path probe.
#include "loopback_server.h"
#include "menus/data_path_test.h"
#include "menus/load_assets.h"
#include "menus/player_levels.h"
#include "platform/core/game_object.h"
#include "platform/core/text_file.h"
#include "platform/render/image_file.h"
#include "platform/store/player_prefs.h"
#include "platform/system/address_opener.h"
#include "platform/system/app_paths.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "test_world.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// These tests hand the XML-reading components small documents held in strings, then check the
// fields, buttons and opened addresses that result. Each test loads a scene from JSON into its own
// TestWorld and finds the component by object name. It then calls the reader directly or steps the
// world so the component starts by itself. The more-games tests share a fixture that records
// opened addresses instead of opening them, and the last one downloads its feed and icons from a
// server inside the test.
const char* kTable = R"(<?xml version="1.0"?><PlayerLevels><version>1</version><levels>
  <xp_0><xp_need>100</xp_need><player_level>1</player_level></xp_0>
  <note>ignored</note>
  <xp_3><xp_need>900</xp_need><bonus>7</bonus><player_level>4</player_level></xp_3>
</levels></PlayerLevels>)";

// The entry is chosen by element name, not by position: a stored 3 picks xp_3 although it is only
// the second entry, giving 900 and 4. An absent key picks xp_0. The note and bonus elements show
// that unknown elements are passed over.
TEST(PlayerLevels, TheEntryOfTheStoredLevelIsReadAndAbsentMeansLevelZero)
{
    struct Case {
        int stored;  // -1: the key is absent
        int xp, level;
    };
    for (const Case c : {Case{-1, 100, 1}, Case{3, 900, 4}, Case{8, 0, 0}}) {
        TestWorld w;
        if (c.stored >= 0) PlayerPrefs::SetInt("curr_lvl", c.stored);
        ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "XP", "components": [{"type": "PlayerLevels"}]}]})"));
        PlayerLevels* p = GameObject::find("XP")->getComponent<PlayerLevels>();
        // A missing entry is not a failed read: with 8 stored there is no xp_8, yet the call
        // returns true and both figures are 0.
        ASSERT_TRUE(p->readingData(kTable));
        EXPECT_EQ(p->xpNeeded, c.xp) << c.stored;
        EXPECT_EQ(p->levelNo, c.level) << c.stored;
    }
}

TEST(PlayerLevels, TheShippedTableIsReadAtStartAndABrokenOneIsRefused)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "XP", "components": [{"type": "PlayerLevels"}]}]})"));
    // The first step lets the component read the table by itself; 100 and 1 are the figures for a
    // store without a level.
    w.step();
    PlayerLevels* p = GameObject::find("XP")->getComponent<PlayerLevels>();
    EXPECT_EQ(p->xpNeeded, 100);
    EXPECT_EQ(p->levelNo, 1);
    // The elements are never closed, so the parse fails, and the figures read earlier must survive
    // the refusal.
    EXPECT_FALSE(p->readingData("<PlayerLevels><levels>"));
    EXPECT_EQ(p->xpNeeded, 100);
}

TEST(DataPathTest, EachButtonShowsTheFileOrWhereItWasNot)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"id": "out", "name": "Out", "components": [{"type": "Text"}]},
        {"name": "Probe", "components": [{"type": "DataPathTest", "CallBack": {"ref": "out"}}]}]})"));
    DataPathTest* probe = GameObject::find("Probe")->getComponent<DataPathTest>();
    Text* out = GameObject::find("Out")->getComponent<Text>();
    // The expected text comes from the file itself, so the test follows edits to Tasks.xml. The
    // check for empty matters because a failed read would leave only the suffix to compare.
    const std::string shipped = readTextFile(AppPaths::dataPath() + "/StreamingAssets/Tasks.xml").text;
    ASSERT_FALSE(shipped.empty());
    probe->TestPathButton_3();
    EXPECT_EQ(out->text, shipped + "\nPath Existed.");
    probe->TestPathButton_5();
    EXPECT_EQ(out->text, shipped + "\nPath Existed.");
    // This button treats the jar address as a plain file path, which does not exist here, so the
    // message shows the full path it tried.
    probe->TestPathButton_1();
    EXPECT_EQ(out->text, "File Not Existed at :jar:file://" + AppPaths::dataPath() + "!/assets/Tasks.xml");
    probe->TestPathButton_4();
    EXPECT_EQ(out->text, "File Not Existed at :" + AppPaths::persistentDataPath() + "/StreamingAssets/Tasks.xml");
    probe->Clear();
    EXPECT_EQ(out->text, "");
}

// Both values go into the XML unescaped, so an address containing an ampersand or an angle bracket
// would make the feed malformed.
std::string game(const std::string& store, const std::string& icon)
{
    return "<Game><PlayStoreLink>" + store + "</PlayStoreLink><IconLink>" + icon + "</IconLink></Game>";
}

// The world is a member, so the component that "more" points to lives as long as the test. Its two
// configured URL entries are placeholders that a feed replaces.
class MoreGames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        AddressOpener::setHandler([this](const std::string& a) { opened.push_back(a); });
        ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"id": "panel", "name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]}]},
          {"name": "More", "components": [{"type": "LoadAssets", "Panel": {"ref": "panel"}, "ItemPrefeb": "more_games_icon",
             "URL": ["a", "b"], "feedAddress": ""}]}]}]})"));
        more = GameObject::find("More")->getComponent<LoadAssets>();
        w.step();
    }
    void TearDown() override { AddressOpener::useLogOnly(); }

    TestWorld w;
    LoadAssets* more = nullptr;
    std::vector<std::string> opened;
};

TEST_F(MoreGames, ThreeGamesMakeThreeButtonsAlternatingAroundTheCentre)
{
    // The panel is already widened before any feed is read: 400 plus 80 for each of the two
    // configured URL entries makes 560.
    EXPECT_FLOAT_EQ(GameObject::find("Panel")->getComponent<RectTransform>()->sizeDelta.x, 400.0f + 2 * 80.0f);
    ASSERT_TRUE(more->readFeed("<MoreGames><Android>" + game("https://store.example/one", "i1.png") +
                               game("market://details?id=two", "i2.png") + game("https://store.example/three", "i3.png") +
                               "</Android><Other/></MoreGames>"));
    // The first icon sits at the centre, the second 200 to the right and the third 200 to the
    // left. The icon objects are named by their number, counted from 1.
    const float expected[] = {0, 200, -200};
    for (int i = 1; i <= 3; ++i) {
        GameObject* icon = GameObject::find(std::to_string(i));
        ASSERT_TRUE(icon) << i;
        EXPECT_FLOAT_EQ(icon->getComponent<RectTransform>()->anchoredPosition.x, expected[i - 1]) << i;
    }
    // Clicking the real button shows that its handler is tied to its own entry and not to the last
    // one created.
    GameObject::find("2")->getComponent<Button>()->onClick.invoke();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "market://details?id=two");
    EXPECT_EQ(more->URL, (std::vector<std::string>{"i1.png", "i2.png", "i3.png"}));
}

// Each featured entry overwrites the one before it, in the field as well as in the stored
// preferences, so only the second pair remains.
TEST_F(MoreGames, TheLastFeaturedGameWins)
{
    ASSERT_TRUE(more->readFeed("<MoreGames><FeaturedGame_Android><PlayStoreLink>https://a</PlayStoreLink><IconLink>fa.png</IconLink>"
                               "</FeaturedGame_Android><FeaturedGame_Android><PlayStoreLink>https://b</PlayStoreLink>"
                               "<IconLink>fb.png</IconLink></FeaturedGame_Android><Android/></MoreGames>"));
    EXPECT_EQ(more->FeatureURL, "fb.png");
    EXPECT_EQ(PlayerPrefs::GetString("PlayStoreLink"), "https://b");
    EXPECT_EQ(PlayerPrefs::GetString("IconLink"), "fb.png");
    more->OnFeatureClick();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://b"}));
}

TEST_F(MoreGames, OnlyWebAndStoreAddressesFromTheFeedAreOpened)
{
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {{"https://store.example/x", true}, {"http://store.example/x", true}, {"market://details?id=x", true},
                          {"itms-apps://app/id1", true},     {"file:///etc/passwd", false},   {"javascript:alert(1)", false},
                          {"https://a b", false},            {"$(reboot)", false},            {"", false},
                          {"https://", false}};
    std::string feed = "<MoreGames><Android>";
    for (const Case& c : cases) feed += game(c.address, "i.png");
    ASSERT_TRUE(more->readFeed(feed + "</Android></MoreGames>"));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        opened.clear();
        // Buttons pass their number as text, counted from 1, so case 0 is "1".
        more->OnClicked(std::to_string(i + 1));
        EXPECT_EQ(opened.size(), cases[i].opens ? 1u : 0u) << cases[i].address;
    }
    // There are ten entries, so 0 and 99 lie just below and far above the range. "1x" must not be
    // read as 1.
    for (const char* bad : {"0", "99", "x", "1x"}) {
        opened.clear();
        more->OnClicked(bad);
        EXPECT_TRUE(opened.empty()) << bad;
    }
}

// The picture goes through a file because the writer takes a path; the file's bytes are then
// returned for the server to send. Each call overwrites the same file.
std::string png(int width, int height)
{
    PixelImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 200);
    const std::string path = AppPaths::persistentDataPath() + "/icon.png";
    ImageFile::writePng(path, image);
    return readTextFile(path).text;
}

TEST_F(MoreGames, IconsDownloadTogetherAndBadOrSmallOnesAreSkipped)
{
    LoopbackServer server;
    ASSERT_TRUE(server.running());
    server.serve("big.png", png(320, 310));
    server.serve("small.png", png(299, 300));
    server.serve("junk.png", "this is not a picture");
    server.serve("feed.xml", "<MoreGames><FeaturedGame_Android><PlayStoreLink>https://f</PlayStoreLink><IconLink>" +
                                 server.address("/files/big.png") + "</IconLink></FeaturedGame_Android><Android>" +
                                 game("https://1", server.address("/files/big.png")) + game("https://2", server.address("/files/small.png")) +
                                 game("https://3", server.address("/files/junk.png")) + game("https://4", server.address("/files/none.png")) +
                                 "</Android></MoreGames>");
    // The address must be set before Start, which is called by hand here to begin the download
    // from this server.
    more->feedAddress = server.address("/files/feed.xml");
    more->Start();
    // The size is tested first, so Tex[0] is not touched while the list is still empty.
    const auto arrived = [&] { return more->Tex.size() == 4 && more->Tex[0].width > 0 && more->FeatureTex.width > 0; };
    // A skipped icon keeps width 0, just like one still on its way, so the loop also waits for
    // four "Counter =" log lines. The 3000 rounds bound the wait if something never arrives.
    for (int i = 0; i < 3000 && !(arrived() && w.log().count("Counter =") >= 4); ++i) {
        w.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(arrived());
    EXPECT_EQ(more->Tex[0].width, LoadAssets::kIconSize);
    EXPECT_EQ(more->Tex[0].height, LoadAssets::kIconSize);
    EXPECT_EQ(more->FeatureTex.width, LoadAssets::kIconSize);
    // Skipped icons keep their slots, so the indices still match the games in the feed.
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(more->Tex[i].width, 0) << "icon " << i;  // skipped
    // Both sides must reach 300: 299 x 300 fails on its width alone, while 320 x 310 passes and is
    // brought to the square icon size.
    EXPECT_TRUE(w.log().contains("skipped: 299 x 300 is under 300 x 300"));
    EXPECT_TRUE(w.log().contains("skipped: not a picture"));
}

}  // namespace

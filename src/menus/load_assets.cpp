/*
 * Start widens the panel and begins the feed download; once the text is there, readFeed sizes the
 * parallel lists, fills in the addresses, creates the buttons and starts one icon download per
 * game. Buttons are named from 1 while the lists count from 0, so button "3" belongs to slot 2
 * everywhere. Each download is a coroutine that polls its request once a frame and passes the
 * bytes to acceptIcon.
 */
#include "menus/load_assets.h"

#include "mission/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/component_registration.h"
#include "platform/data/scene_loader.h"
#include "platform/data/xml_document.h"
#include "platform/net/web_request.h"
#include "platform/store/player_prefs.h"
#include "platform/system/address_opener.h"
#include "platform/system/app_paths.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <charconv>
#include <memory>

namespace {

WebRequestLimits iconLimits()
{
    WebRequestLimits l;
    // An icon's body may have at most 2 MiB.
    l.maxBodyBytes = 2 * 1024 * 1024;
    return l;
}

std::string childText(const XmlNode& n, const char* name) { return n.child(name).text(); }

}  // namespace

void LoadAssets::Start()
{
    ChangetoFit();
    const std::string address = AppPaths::contentAddress(feedAddress);
    if (address.empty()) return;  // offline: the panel stays as shipped
    startRoutine(fetchFeed());
}

// Start calls this before the feed replaces URL, so the width follows the list set in the scene:
// three entries add 240 units.
void LoadAssets::ChangetoFit()
{
    RectTransform* panel = Panel.get();
    if (!panel) return;
    Log::info("More games panel: ", panel->sizeDelta.x, " x ", panel->sizeDelta.y);
    // 40 units more on each side per configured game.
    panel->sizeDelta.x += 80.0f * static_cast<float>(URL.size());
}

Routine LoadAssets::fetchFeed()
{
    // The shared pointer held here keeps the request alive across the frames of waiting.
    const std::shared_ptr<const WebRequest> request = WebService::get(AppPaths::contentAddress(feedAddress));
    while (!request->isDone()) co_await NextFrame{};
    if (!request->succeeded()) {
        Log::warning("ERROR: ", request->error());
        co_return;
    }
    Log::info("Loaded following XML ", request->body());
    readFeed(request->body());
}

// False means only that the text did not parse, and then the lists keep their old content. A feed
// that parses but lists no games empties them and returns true.
bool LoadAssets::readFeed(const std::string& xml)
{
    XmlDocument doc;
    if (!doc.parse(xml)) {
        Log::warning("More games feed is not XML: ", doc.error());
        return false;
    }
    const std::vector<XmlNode> games = doc.select("MoreGames/Android/Game");
    const std::size_t n = games.size();
    // All four lists get the same length before anything is filled in, so one slot number is valid
    // in each of them.
    URL.assign(n, {});
    OpenURL.assign(n, {});
    Tex.assign(n, {});
    IconImages.assign(n, {});
    // Both counters restart with the lists: InstantiateItem derives names and slots from one,
    // ProcessGames its write position from the other.
    counter = 0;
    counter2 = 0;
    ProcessIDS(doc.select("MoreGames/FeaturedGame_Android"));
    ProcessGames(games);
    if (!FeatureURL.empty()) startRoutine(GetFeature(counter));
    // The buttons are made before the first icon download starts, so acceptIcon finds the target
    // images already entered in IconImages.
    for (std::size_t i = 0; i < n; ++i) InstantiateItem();
    for (std::size_t i = 0; i < n; ++i) startRoutine(GetGamesLinks(static_cast<int>(i)));
    return true;
}

// The links also go to PlayerPrefs. Without a featured node, both the stored values and the two
// members stay as they were.
void LoadAssets::ProcessIDS(const std::vector<XmlNode>& nodes)
{
    for (const XmlNode& featured : nodes) {  // the last one wins
        PlayerPrefs::SetString(keys::PlayStoreLink, childText(featured, "PlayStoreLink"));
        PlayerPrefs::SetString(keys::IconLink, childText(featured, "IconLink"));
        FeatureURL = childText(featured, "IconLink");
        FeatureOpenURL = PlayerPrefs::GetString(keys::PlayStoreLink);
    }
}

void LoadAssets::ProcessGames(const std::vector<XmlNode>& nodes)
{
    for (const XmlNode& game : nodes) {
        // Keeps the writes inside the lists if more nodes come than readFeed made slots for. Only
        // URL is measured, so OpenURL must be at least as long.
        if (counter2 >= static_cast<int>(URL.size())) break;
        URL[static_cast<std::size_t>(counter2)] = childText(game, "IconLink");
        OpenURL[static_cast<std::size_t>(counter2)] = childText(game, "PlayStoreLink");
        ++counter2;
    }
}

void LoadAssets::InstantiateItem()
{
    // Counting comes before the template check, so a failed item still uses up its number and
    // later buttons keep matching their slots.
    ++counter;
    RectTransform* panel = Panel.get();
    GameObject* item = SceneLoader::instantiate(ItemPrefeb, {0, 0, 0}, Quat(1, 0, 0, 0), panel ? &panel->transform() : nullptr);
    if (!item) {
        Log::error("LoadAssets: no icon template \"", ItemPrefeb, "\"");
        return;
    }
    const std::string name = std::to_string(counter);
    item->name = name;
    item->setActive(true);
    // The name is captured by value, because counter has moved on by the time the button is
    // pressed.
    if (auto* button = item->getComponent<Button>()) button->onClick.addListener(this, [this, name] { OnClicked(name); });
    // Alternating around the centre: 0, +200, -200, +400, -400 ...
    const float shift = static_cast<float>(counter / 2 * 200);
    // The integer division gives 2 and 3 the same distance of 200 and the parity picks the side: 5
    // gives 5 / 2 * 200 = 400, subtracted because 5 is odd.
    if (auto* rect = item->getComponent<RectTransform>()) rect->anchoredPosition.x += counter % 2 == 0 ? shift : -shift;
    const std::size_t slot = static_cast<std::size_t>(counter - 1);
    if (slot < IconImages.size()) IconImages[slot] = Ref<Image>(item->getComponent<Image>());
}

// Icons may finish in any order; the index carried along ties each one to its slot. A failed
// download ends only its own routine.
Routine LoadAssets::GetGamesLinks(int index)
{
    const std::string address = AppPaths::contentAddress(URL[static_cast<std::size_t>(index)]);
    const std::shared_ptr<const WebRequest> request = WebService::get(address, iconLimits());
    while (!request->isDone()) co_await NextFrame{};
    Log::info("Counter =", index);
    if (!request->succeeded()) {
        Log::warning("More games icon ", index, " not loaded: ", request->error());
        co_return;
    }
    acceptIcon(index, request->body());
}

// The parameter is not used; acceptIcon knows the featured icon by the index -1.
Routine LoadAssets::GetFeature(int)
{
    const std::shared_ptr<const WebRequest> request = WebService::get(AppPaths::contentAddress(FeatureURL), iconLimits());
    while (!request->isDone()) co_await NextFrame{};
    if (request->succeeded()) acceptIcon(-1, request->body());
    else Log::warning("Featured game icon not loaded: ", request->error());
}

// True means the picture was accepted, even if no Image is there to show it.
bool LoadAssets::acceptIcon(int index, const std::string& bytes)
{
    PixelImage picture;
    if (!ImageFile::decode(bytes, picture)) {
        Log::warning("More games icon ", index, " skipped: not a picture");
        return false;
    }
    if (picture.width < kIconSize || picture.height < kIconSize) {
        Log::warning("More games icon ", index, " skipped: ", picture.width, " x ", picture.height, " is under ", kIconSize,
                     " x ", kIconSize);
        return false;
    }
    // The icon is the picture's first 300 x 300 (rows from the top).
    PixelImage cut;
    cut.width = kIconSize;
    cut.height = kIconSize;
    // Four bytes per pixel make 300 * 300 * 4 = 360000 bytes.
    cut.rgba.resize(static_cast<std::size_t>(kIconSize) * kIconSize * 4);
    // Copied row by row, since the rows of a wider source do not start where those of the cut do.
    for (int y = 0; y < kIconSize; ++y)
        std::copy_n(picture.pixel(0, y), kIconSize * 4, cut.pixel(0, y));
    // On screen: the picture becomes the button's sprite, untinted.
    Image* target = index < 0 ? Feature.get() : index < static_cast<int>(IconImages.size()) ? IconImages[static_cast<std::size_t>(index)].get() : nullptr;
    if (target) {
        // Each slot has a name of its own, so icons do not share an entry in the sprite set.
        const std::string name = index < 0 ? "more-games-feature" : "more-games-icon-" + std::to_string(index);
        target->sprite = Sprite{SpriteSet::addPicture(name, cut.width, cut.height, cut.rgba)};
        target->type = ImageType::Simple;
        target->color = Color::white();
    }
    // The pixels are moved out last, after addPicture has been given them.
    if (index < 0) FeatureTex = std::move(cut);
    else if (index < static_cast<int>(Tex.size())) Tex[static_cast<std::size_t>(index)] = std::move(cut);
    return true;
}

void LoadAssets::openLink(const std::string& address)
{
    if (!AddressOpener::isWebOrStoreAddress(address)) {
        Log::warning("More games: not opening \"", address, "\" (not a web or store address)");
        return;
    }
    AddressOpener::open(address);
}

void LoadAssets::OnClicked(const std::string& name)
{
    Log::info(name);
    int number = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole name must be a number within the list: "3" opens OpenURL[2], while "3x" stops
    // before the end and "0" is below the first button.
    if (ec != std::errc() || end != name.data() + name.size() || number < 1 || number > static_cast<int>(OpenURL.size())) {
        Log::warning("More games: no game for button \"", name, "\"");
        return;
    }
    openLink(OpenURL[static_cast<std::size_t>(number - 1)]);
}

void LoadAssets::OnFeatureClick() { openLink(FeatureOpenURL); }

LONGSHOT_COMPONENT(LoadAssets)
{
    r.field("Feature", &LoadAssets::Feature);
    r.field("Panel", &LoadAssets::Panel);
    r.field("Cell", &LoadAssets::Cell);
    r.field("ItemPrefeb", &LoadAssets::ItemPrefeb);
    r.field("columnCount", &LoadAssets::columnCount);
    r.field("URL", &LoadAssets::URL);
    r.field("OpenURL", &LoadAssets::OpenURL);
    r.field("feedAddress", &LoadAssets::feedAddress);
    r.op("OnFeatureClick", &LoadAssets::OnFeatureClick);
}

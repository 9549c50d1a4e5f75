// LoadAssets, the more-games panel: fetches the feed (featured games and a
// list of games, each a store link and an icon address), puts one icon button
// per listed game on the panel, alternating around its centre, and downloads
// the icons side by side. Links are opened only when they are web or store
// addresses; icons that do not decode or are smaller than 300 x 300 are skipped.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/render/image_file.h"

#include <string>
#include <vector>

class Image;
class RectTransform;
class XmlNode;

class LoadAssets : public Component {
public:
    static constexpr int kIconSize = 300;

    // Scene fields.
    Ref<Image> Feature;
    Ref<RectTransform> Panel;
    Ref<RectTransform> Cell;        // read for its size only
    std::string ItemPrefeb;         // template of one icon button (an Image and a Button)
    int columnCount = 1;            // never read
    std::vector<std::string> URL;   // icon addresses, replaced by the feed
    std::vector<std::string> OpenURL;
    std::string feedAddress = "feed/MoreGames.xml";  // relative: on the content host

    // State.
    std::string FeatureURL, FeatureOpenURL;
    std::vector<Ref<Image>> IconImages;
    std::vector<PixelImage> Tex;    // the icons' pictures, cut to 300 x 300; empty until one arrives
    PixelImage FeatureTex;
    int counter = 0;
    int counter2 = 0;

    void Start() override;

    void OnClicked(const std::string& name);
    void OnFeatureClick();
    void ChangetoFit();
    void InstantiateItem();
    void ProcessIDS(const std::vector<XmlNode>& nodes);
    void ProcessGames(const std::vector<XmlNode>& nodes);
    // The feed's text arrived: fills the panel (also the way tests feed it).
    bool readFeed(const std::string& xml);
    // A picture arrived for an icon (index -1: the featured one).
    bool acceptIcon(int index, const std::string& bytes);

private:
    Routine fetchFeed();
    Routine GetGamesLinks(int index);
    Routine GetFeature(int at);
    static void openLink(const std::string& address);
};

#pragma once

#include <vector>

#include "framework/startup/initialisation_object.h"
#include "ui/framework/screen_base.h"

/// One screen template for the loader.
struct ScreenLoaderInfo {
    ScreenLoaderInfo() = default;
    explicit ScreenLoaderInfo(engine::Ref<ScreenBase> screen) : screenBase(screen) {}

    engine::Ref<ScreenBase> screenBase;
    bool immediatelyShowOnLoad = false;
};
BOOST_DESCRIBE_STRUCT(ScreenLoaderInfo, (), (screenBase, immediatelyShowOnLoad))

/// The start-up job that makes the screens from their templates, one a frame, and then shows the first that asks.
class ScreenLoader : public InitialisationObject {
public:
    bool initialiseGameSceneAfterScreenLoad = true;
    bool dontDestroyOnLoad = true;
    bool emulateLowMemInEditor = false;
    std::vector<ScreenLoaderInfo> screensToLoad;
    bool showScreens = false;

    void LoadScreens();

private:
    void OnCreate() override;
    void startInitialising() override;
    void OnFrame() override;
    void ShowFirstFlaggedScreen(ScreenFacade& facade) const;

    int _currentScreenLoad = 0;
    int _numScreensToLoad = 0;
    bool _isLoading = false;

    BOOST_DESCRIBE_CLASS(ScreenLoader, (InitialisationObject),
                         (initialiseGameSceneAfterScreenLoad, dontDestroyOnLoad, emulateLowMemInEditor, screensToLoad,
                          showScreens),
                         (), ())
};

/// Names the loader that downloaded screens would go to. It does nothing by itself.
class ScreenDownloader : public engine::Component {
public:
    static constexpr const char* LOG_TAG = "[ScreenDownloader] ";

private:
    engine::Ref<ScreenLoader> _loader;

    BOOST_DESCRIBE_CLASS(ScreenDownloader, (engine::Component), (), (), (_loader))
};

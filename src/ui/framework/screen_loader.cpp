/*
 * Loads screen templates over several frames inside one registration batch, then shows the first
 * flagged screen. startInitialising only arms the loading; OnFrame does the work and sets the
 * finished state.
 */
#include "ui/framework/screen_loader.h"

#include "engine/reflection/type_of.h"
#include "ui/framework/screen_facade.h"

ENGINE_REGISTER(ScreenLoader);
ENGINE_REGISTER(ScreenDownloader);

void ScreenLoader::OnCreate() {
    if (dontDestroyOnLoad) Owner().KeepAcrossLoads();
    InitialisationObject::OnCreate();
}

void ScreenLoader::startInitialising() {
    _currentState = InitialisationState::INITIALISING;
    LoadScreens();
}

void ScreenLoader::LoadScreens() {
    _currentScreenLoad = 0;
    _numScreensToLoad = static_cast<int>(screensToLoad.size());
    _isLoading = true;
}

void ScreenLoader::OnFrame() {
    if (!_isLoading) return;
    ScreenFacade& facade = *Facades<ScreenFacade>::Instance();
    // Runs once, as the index then moves on. Three templates take three frames, and the fourth
    // closes the batch; an empty list opens and closes it in one frame.
    if (_currentScreenLoad == 0) facade.BeginScreenRegistrationJob();
    if (_currentScreenLoad < _numScreensToLoad) {
        if (const auto prefab = screensToLoad.at(_currentScreenLoad++).screenBase) facade.LoadScreenPrefab(*prefab);
        return;
    }
    // Closed before the show, so the screens are sorted and told of each other first.
    facade.EndScreenRegistrationJob();
    ShowFirstFlaggedScreen(facade);
    _currentState = InitialisationState::FINISHED;
    _isLoading = false;
}

void ScreenLoader::ShowFirstFlaggedScreen(ScreenFacade& facade) const {
    for (const ScreenLoaderInfo& info : screensToLoad) {
        if (!info.immediatelyShowOnLoad || !info.screenBase) continue;
        // A flagged template whose screen cannot be found is passed over for the next one.
        if (const auto screen = facade.FindScreen(info.screenBase->Name()))
            return facade.ShowScreen(screen, false, true);
    }
}

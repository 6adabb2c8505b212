/*
 * Takes the place of the publisher's bridge in tests, so that calls made through the facade become
 * lines of text in one list. Install creates the bridge and hands it to the facade; a test then
 * drives the game and compares the lines that Take returns, oldest first. The overrides are
 * private, yet calls reach them through the base class. The two availability questions answer with
 * `hasAds` and write nothing.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/reflection/enum_text.h"
#include "services/sdk/nobra_brelk.h"

namespace test {

/// Stands behind the publisher's facade and writes down each call, a design event as "name" or "name=value".
class RecordingBridge : public NobraGames::NobraBrelk::NobraBridge {
    using Text = const std::string&;

public:
    /// Needs a running engine.
    static RecordingBridge& Install() {
        // The facade gets the shared pointer and the caller a plain reference, which is valid only
        // while the bridge is still held.
        const auto bridge = std::make_shared<RecordingBridge>();
        NobraGames::NobraBrelk::NobraBrelk::Instance()->SetBridge(bridge);
        return *bridge;
    }

    /// The calls since they were last taken.
    std::vector<std::string> Take() { return std::exchange(_calls, {}); }

    // Both kinds of ad share this switch; turn it off to test what happens when none is ready.
    bool hasAds = true;

private:
    bool IsRewardedVideoAdAvailable(Text) override { return hasAds; }
    bool IsInterstitialAvailable(Text) override { return hasAds; }
    // Adds a line and no more: no ad runs, and nothing here reports that one was watched.
    void ShowRewardedVideoAd(Text name, Text) override { _calls.push_back("show video " + name); }
    void ShowInterstitial(Text name, Text) override { _calls.push_back("show interstitial " + name); }
    // None of the arguments is recorded, so two different banners give the same line.
    void LoadBanner(NobraGames::NobraBrelk::BannerSize, NobraGames::NobraBrelk::BannerPosition, Text,
                    engine::Color) override {
        _calls.emplace_back("load banner");
    }
    void ShowBanner(Text) override { _calls.emplace_back("show banner"); }
    void HideBanner(Text) override { _calls.emplace_back("hide banner"); }
    void DestroyBanner(Text) override { _calls.emplace_back("destroy banner"); }
    // A flag prints as a word, so this gives "debug true" or "debug false".
    void SetDebug(bool isDebug) override { _calls.push_back(fmt::format("debug {}", isDebug)); }
    void ValidateIntegration() override { _calls.emplace_back("validate"); }
    void SetUserIsAboveRequiredAge(bool consent) override { _calls.push_back(fmt::format("of age {}", consent)); }
    void SetAnalyticsTrackingConsentGranted(bool consent) override {
        _calls.push_back(fmt::format("tracking {}", consent));
    }
    void SetTailoredAdsConsentGranted(bool consent) override { _calls.push_back(fmt::format("tailored {}", consent)); }
    void SetTermsAndConditionsAcceptance(bool consent) override { _calls.push_back(fmt::format("terms {}", consent)); }

    // The three overloads differ in how many name parts they join with colons, as in
    // "first:second"; the number at the end is dropped.
    void TrackProgressionEvent(NobraGames::NobraBrelk::ProgressionStatus status, Text name, int) override {
        _calls.push_back(fmt::format("{} {}", engine::ToText(status), name));
    }
    void TrackProgressionEvent(NobraGames::NobraBrelk::ProgressionStatus status, Text first, Text second,
                               int) override {
        _calls.push_back(fmt::format("{} {}:{}", engine::ToText(status), first, second));
    }
    void TrackProgressionEvent(NobraGames::NobraBrelk::ProgressionStatus status, Text first, Text second, Text third,
                               int) override {
        _calls.push_back(fmt::format("{} {}:{}:{}", engine::ToText(status), first, second, third));
    }
    /// Values are rounded to whole numbers, and 0 is left out.
    void TrackDesignEvent(Text name, float value) override {
        // A value of 2.6 gives "name=3" and 0.4 the name alone, as does any negative value.
        _calls.push_back(value < 0.5f ? name : fmt::format("{}={:.0f}", name, value));
    }
    void TrackAdEvent(NobraGames::NobraBrelk::AdAction action, NobraGames::NobraBrelk::AdType type, Text,
                      Text placement) override {
        _calls.push_back(fmt::format("{} {} {}", engine::ToText(action), engine::ToText(type), placement));
    }
    // The item comes first in the line, though the currency comes first in the call.
    void TrackInAppPurchaseEvent(Text currency, int amount, Text, Text itemId, Text) override {
        _calls.push_back(fmt::format("purchase {} {} {}", itemId, amount, currency));
    }
    // The amount is not rounded here, unlike a design event's value: 2.5 stays "2.5".
    void TrackResourceEvent(NobraGames::NobraBrelk::ResourceFlowType flow, Text currency, float amount, Text,
                            Text) override {
        _calls.push_back(fmt::format("{} {} {}", engine::ToText(flow), amount, currency));
    }
    void TrackErrorEvent(Text message) override { _calls.push_back("error " + message); }
    void TrackAdRevenue(Text, Text placement, double revenue, Text currency) override {
        _calls.push_back(fmt::format("revenue {} {} {}", placement, revenue, currency));
    }
    void TrackAttributionEvent(Text name) override { _calls.push_back("attribution " + name); }
    void SetCustomDimension01(Text value) override { _calls.push_back("dimension 1 " + value); }
    void SetCustomDimension02(Text value) override { _calls.push_back("dimension 2 " + value); }
    void SetCustomDimension03(Text value) override { _calls.push_back("dimension 3 " + value); }

    // In the order of the calls. Take swaps in an empty list, so no line is returned twice.
    std::vector<std::string> _calls;
};

}  // namespace test

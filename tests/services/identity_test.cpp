// The user's id, the sign-in base and the build information.
#include "engine/system/device.h"
#include "services/app/sign_in_service.h"
#include "services/app/tromel_build_info.h"
#include "services/app/user_tracking_facade.h"
#include "storage/save_data/save_data_facade.h"
#include "support/hooked_engine.h"

namespace {

using namespace VeltoEngine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Optional;

TEST(UserId, IsTheDevicesOnceAndForAllUnlessTheAppSetsOne) {
    // The second process works on what the first one stored, so it finds the old id although the
    // device now gives another.
    for (const char* device : {"first", "second"}) {
        test::InNewProcess([device] {
            test::HookedEngine game;
            engine::device::GetFacts().uniqueIdentifier = device;
            EXPECT_EQ(UserTrackingFacade::_pUserID(), "first");
        });
    }
    test::HookedEngine game;
    // Setting an id over the device's own is reported but takes effect, while the empty one is
    // reported and dropped, so "mine" stays.
    UserTrackingFacade::_pUserID("mine");
    UserTrackingFacade::_pUserID("");
    EXPECT_EQ(UserTrackingFacade::_pUserID(), "mine");
    EXPECT_THAT(game.TakeErrors(),
                ElementsAre(HasSubstr("already set: DEVICE_UID"), HasSubstr("Null or empty user ID")));
}

TEST(UserId, IsAGuidWithoutADeviceAndNoneForAnUnknownType) {
    test::HookedEngine game;
    engine::device::GetFacts().uniqueIdentifier.clear();
    const std::optional<std::string> id = UserTrackingFacade::_pUserID();
    EXPECT_THAT(id, Optional(MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}")));
    // The generated id has to be kept: a second read returns the same one and reports no further
    // error.
    EXPECT_EQ(UserTrackingFacade::_pUserID(), id);
    UserTrackingFacade::_pUserIDType(static_cast<UserTrackingFacade::EUserIDType>(7));
    EXPECT_EQ(UserTrackingFacade::_pUserID(), std::nullopt);
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("Unable to get device unique ID"), HasSubstr("ID type: 7")));
}

// A service that answers within the call and stores nothing itself. Its flag starts false, so an
// account found signed in after Initialize was signed in by the base class.
class Account : public SignInService {
public:
    std::string _pServiceName() const override { return "Account"; }
    std::string _pServiceShortName() const override { return "ACC"; }
    int _pFeatures() const override { return SIGN_OUT; }
    bool _pIsSignedIn() const override { return _isSignedIn; }
    std::string _pUserId() const override { return "1"; }
    std::string _pUserName() const override { return "Ann"; }
    void GetUserImage(std::function<void(engine::Ref<engine::Texture>)> onResult) override { onResult(nullptr); }

private:
    void _Initialize(OnResult onResult) override { onResult(); }
    void _SignIn(bool, OnResult onResult) override {
        _isSignedIn = true;
        onResult();
    }
    void _SignOut() override { _isSignedIn = false; }

    bool _isSignedIn = false;
};

TEST(SignInService, SignsInAgainWhoeverWasSignedInAtTheLastSave) {
    test::HookedEngine game;
    // Only the save links the rounds, as each has a new account. Round one starts signed out and
    // saves signed in; round two starts signed in, signs out and saves that; round three starts
    // signed out again.
    for (const bool wasSignedIn : {false, true, false}) {
        Account account;
        int results = 0;
        account.Initialize([&] { ++results; });
        EXPECT_EQ(results, 1);
        ASSERT_EQ(account._pIsSignedIn(), wasSignedIn);
        // In round two this comes on top of the restored sign-in, which gives the one error
        // expected at the end.
        account.SignIn(false, {});
        if (wasSignedIn) account.SignOut();
        SaveData::SaveDataFacade::Save();
    }
    EXPECT_THAT(game.TakeErrors(), ElementsAre("[SignInService( ACC)] SignIn: Unexpected sign in state:SIGNED_IN"));
}

TEST(BuildInfo, ComesFromTheBuild) {
    test::TestEngine game;
    EXPECT_EQ(TromelBuildInfo::_pAppName(), "Driftdeck");
    EXPECT_THAT(AppVersionFacade::_pAppVersion(), Optional(testing::SizeIs(3)));
}

TEST(BuildInfo, OddLinesGiveDefaultsOrTheirFirstPiece) {
    // An empty value or a line without an equals sign gives the default, a value ends at a second
    // equals sign, and the first of two VERSION lines counts.
    TromelBuildInfo::Initialize(
        "TITLE=\r\nBUILD_ID\n\nVERSION=1.2=3\r\nVERSION=9\nDEFINES=X_ENV_TEST LOG_OFF\nLANGS=en|fr\n"
        "SPLIT_APK= True \nWIDTH=wide\nHEIGHT=12");
    EXPECT_EQ(TromelBuildInfo::_pTitle(), "Project Title");
    EXPECT_EQ(TromelBuildInfo::_pBuildId(), "Internal");
    EXPECT_EQ(TromelBuildInfo::_pVersion(), "1.2");
    EXPECT_EQ(TromelBuildInfo::GetDefine("LOG_", "none"), "OFF");
    // The key may stand anywhere in a define, but the cut is made at the define's front by the
    // key's length: X_ENV_TEST loses 4 characters and leaves V_TEST.
    EXPECT_EQ(TromelBuildInfo::GetDefine("ENV_", "none"), "V_TEST");
    EXPECT_EQ(TromelBuildInfo::GetDefine("FOG_", "none"), "none");
    EXPECT_THAT(TromelBuildInfo::GetLanguages("de"), ElementsAre("en", "fr"));
    EXPECT_TRUE(TromelBuildInfo::_pSplitApk());
    EXPECT_EQ(std::pair(TromelBuildInfo::_pWidth(), TromelBuildInfo::_pHeight()), std::pair(540, 12));

    // One part is too few and five are too many, and a part that is empty, negative or not a
    // number spoils the whole version.
    for (const std::string version : {"", "1", "1.", "1.-2", "1.2.3.4.5", "1.x"}) {
        TromelBuildInfo::Initialize("BUNDLE_VERSION=" + version);
        EXPECT_EQ(AppVersionFacade::_pAppVersion(), std::nullopt) << version;
    }
}

}  // namespace

// The gateway with the desktop's ad component behind it, as the program runs it with --ads: a rewarded
// offer gets its reward only when the placeholder video has run to the end, and its failure (with the
// toast) when the video is closed early, fails, or advertising is off.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/DesktopAdComponent.h"
#include "engine/platform/DesktopAdOverlay.h"
#include "services/AdTestSupport.h"

namespace {

using engine::DesktopAdComponent;
using game::SDKManager;
using game::ShowAdType;

class SDKManagerDesktopAdsTest : public testing_support::GatewayTest {
protected:
    DesktopAdComponent* Install(const std::string& mode) {
        EXPECT_TRUE(engine::InstallDesktopAds(mode));
        return dynamic_cast<DesktopAdComponent*>(engine::PlatformBridge::Get().Activity());
    }
    void AskForReward(SDKManager& gateway) {
        gateway.AdHandle(
            ShowAdType::showRewardVideo, 2, [this] { ++granted; }, [this] { ++failed; });
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60)), 1.0 / 60); }

    int granted = 0;
    int failed = 0;
};

TEST_F(SDKManagerDesktopAdsTest, TheRewardComesWhenThePlaceholderVideoHasRunToTheEnd) {
    DesktopAdComponent* ads = Install("simulated");
    SDKManager& gateway = StartedGateway();
    AskForReward(gateway);
    Seconds(4.5);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game waits under the video";
    Seconds(0.6);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(ads->Cover());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(ads->ToastShown());
}

TEST_F(SDKManagerDesktopAdsTest, ClosingThePlaceholderEarlyRunsTheFailureAndShowsTheToast) {
    DesktopAdComponent* ads = Install("simulated");
    SDKManager& gateway = StartedGateway();
    AskForReward(gateway);
    Seconds(2.0);
    ads->CloseCover();
    Frames(1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(granted, 0);
    ASSERT_TRUE(ads->ToastShown());
    EXPECT_EQ(ads->ToastText(), SDKManager::kNoAdToast);
    ASSERT_NE(ads->Overlay(), nullptr);
    EXPECT_EQ(ads->Overlay()->ToastText(), "暂无广告资源");
    Seconds(5.0);
    EXPECT_EQ(granted, 0);
}

TEST_F(SDKManagerDesktopAdsTest, AnOldVideosCompletionGrantsNothingAfterANewerRequest) {
    Install("simulated");
    SDKManager& gateway = StartedGateway();
    int oldGranted = 0;
    gateway.AdHandle(ShowAdType::showRewardVideo, 2, [&] { ++oldGranted; });
    // The map opens the native banner while the video is asked for: a request without actions.
    gateway.ShowBannerAble(true);
    Seconds(6.0);
    EXPECT_EQ(oldGranted, 0);
}

TEST_F(SDKManagerDesktopAdsTest, EachModeAnswersAWaitingOffer) {
    struct Case {
        const char* mode;
        int granted, failed;
        bool toast;
    };
    const Case cases[] = {{"instant", 1, 0, false}, {"fail", 0, 1, true}, {"off", 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        DesktopAdComponent* ads = Install(c.mode);
        SDKManager& gateway = SDKManager::Instance ? *SDKManager::Instance : StartedGateway();
        granted = failed = 0;
        AskForReward(gateway);
        Frames(2);
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(ads && ads->ToastShown(), c.toast);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

}  // namespace

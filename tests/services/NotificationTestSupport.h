#pragma once
// Support for the reminder tests: a local-notification service that keeps what it is asked in memory,
// as the phone's service would (a later notification with the same id replaces the earlier one), and
// writes every call down; and a fixture with a fresh engine, that service on the bridge and a fixed clock.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/LocalClock.h"
#include "engine/platform/LocalNotificationService.h"
#include "engine/platform/PlatformBridge.h"
#include "support/EngineTest.h"

namespace testing_support {

class RecordingNotificationService : public engine::LocalNotificationService {
public:
    struct Scheduled {
        engine::LocalNotification notification;
        std::string channelId;
        bool delivered = false;
    };

    // What the tests set: the service's answers.
    bool available = true;
    bool removalFails = false;

    // What the game asked for.
    std::vector<std::string> calls;  // "register dustfang_rally", "cancel 2", "send 2", "remove 2"
    std::vector<engine::NotificationChannel> channels;
    std::map<int, Scheduled> notifications;

    // The phone shows a notification whose time has come.
    void Deliver(int id) { notifications.at(id).delivered = true; }

    void RegisterNotificationChannel(const engine::NotificationChannel& channel) override {
        calls.push_back("register " + channel.id);
        channels.push_back(channel);
    }
    void SendNotificationWithExplicitID(const engine::LocalNotification& n, const std::string& channelId,
                                        int id) override {
        calls.push_back("send " + std::to_string(id));
        notifications[id] = {n, channelId, false};
    }
    void CancelScheduledNotification(int id) override {
        calls.push_back("cancel " + std::to_string(id));
        auto it = notifications.find(id);
        if (it != notifications.end() && !it->second.delivered) notifications.erase(it);
    }
    void CancelDisplayedNotification(int id) override {
        calls.push_back("remove " + std::to_string(id));
        if (removalFails) throw engine::NotificationServiceError("the notification is gone already");
    }
    engine::NotificationStatus CheckScheduledNotificationStatus(int id) override {
        if (!available) return engine::NotificationStatus::Unavailable;
        auto it = notifications.find(id);
        if (it == notifications.end()) return engine::NotificationStatus::Unknown;
        return it->second.delivered ? engine::NotificationStatus::Delivered
                                    : engine::NotificationStatus::Scheduled;
    }
};

class NotificationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto recording = std::make_unique<RecordingNotificationService>();
        service = recording.get();
        engine::PlatformBridge::Get().SetNotifications(std::move(recording));
    }
    void TearDown() override {
        engine::LocalClock::Fix(std::nullopt);
        EngineTest::TearDown();
    }

    static engine::LocalTime At(const char* text) {
        auto t = engine::LocalClock::Parse(text);
        EXPECT_TRUE(t.has_value()) << text;
        return t.value_or(engine::LocalTime{});
    }
    static std::string Text(engine::LocalTime t) { return engine::LocalClock::Format(t); }

    RecordingNotificationService* service = nullptr;  // not owning: the bridge owns it
};

}  // namespace testing_support

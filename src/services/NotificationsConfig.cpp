/*
 * Reads the reminder settings from JSON into a NotificationsConfig and rejects a record that
 * breaks the rules. LoadShipped fetches the text and gives it to Parse, which runs Read inside
 * RecordReader::ParseText; a failed check in Read or ReadPair comes back as an empty result with
 * the message in `error`. The fields hold keys, not texts, so whether a key has a text is not
 * checked here.
 */
#include "services/NotificationsConfig.h"

#include <algorithm>

#include "engine/content/ContentPath.h"
#include "engine/content/RecordReader.h"
#include "engine/core/Log.h"

namespace game {
namespace {

using engine::RecordReader;

// A title list and its content list, paired by index.
void ReadPair(const RecordReader& r, const char* titles, const char* contents,
              std::vector<std::string>& titleKeys, std::vector<std::string>& contentKeys) {
    titleKeys = r.StringArray(titles);
    contentKeys = r.StringArray(contents);
    // Tested separately because two empty lists have equal sizes and would pass the next check.
    // Five titles with four contents fail there, and the message names the content list.
    if (titleKeys.empty()) r.Fail(titles, "expected at least one text key");
    if (contentKeys.size() != titleKeys.size()) {
        r.Fail(contents, fmt::format("expected {} text keys, one for each of {}", titleKeys.size(), titles));
    }
}

NotificationsConfig Read(const RecordReader& r) {
    r.OnlyKnown({"channel", "smallIcon", "largeIcon", "weeklyTitle", "weeklyContent", "wakeUpTitle",
                 "wakeUpContent", "comment"});
    r.Comment("comment");
    NotificationsConfig c;
    const RecordReader channel = r.Object("channel");
    channel.OnlyKnown({"id", "name", "importance", "description"});
    c.channel.id = channel.String("id");
    c.channel.name = channel.String("name");
    const std::string importance = channel.String("importance");
    const auto parsed = engine::ParseNotificationImportance(importance);
    // The dereference below relies on Fail not returning.
    if (!parsed) channel.Fail("importance", "expected \"low\", \"default\" or \"high\"");
    c.channel.importance = *parsed;
    c.channel.description = channel.String("description");
    c.smallIcon = r.String("smallIcon");
    c.largeIcon = r.String("largeIcon");
    ReadPair(r, "weeklyTitle", "weeklyContent", c.weeklyTitle, c.weeklyContent);
    ReadPair(r, "wakeUpTitle", "wakeUpContent", c.wakeUpTitle, c.wakeUpContent);
    return c;
}

}  // namespace

// The record is built whole or not at all: a caller gets either every field filled or no config.
std::optional<NotificationsConfig> NotificationsConfig::Parse(std::string_view json, std::string_view source,
                                                              std::string& error) {
    return RecordReader::ParseText(json, source, error, [](const RecordReader& r) { return Read(r); });
}

std::optional<NotificationsConfig> NotificationsConfig::LoadShipped() {
    const std::optional<std::string> text = engine::ContentPath::ReadText(kFile);
    if (!text) return std::nullopt;
    std::string error;
    std::optional<NotificationsConfig> config = Parse(*text, "notifications.json", error);
    if (!config) engine::Log::Error("{}; no reminders are scheduled", error);
    return config;
}

// A key used in several lists is kept at its first place: titles a, b followed by contents b, c
// give a, b, c. The search through the result is linear, which suits lists this short and keeps
// the order that a sorted set would lose.
std::vector<std::string> NotificationsConfig::TextKeys() const {
    std::vector<std::string> keys;
    for (const auto* list : {&weeklyTitle, &weeklyContent, &wakeUpTitle, &wakeUpContent}) {
        for (const std::string& key : *list) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
        }
    }
    return keys;
}

}  // namespace game

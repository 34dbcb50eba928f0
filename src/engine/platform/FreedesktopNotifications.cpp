/*
 * Talks to the desktop's notification server through blocking GDBus calls on a connection of its
 * own. ServerAnswers, Notify and Close each go through Connect, which opens the connection on
 * first use and again after it has closed, and then through Call, which sends one request and
 * keeps lastError in step with the outcome. No lock guards this state, so these calls belong on
 * one thread at a time; Abort may come from another because it touches only the cancellable.
 */
#include "engine/platform/FreedesktopNotifications.h"

#include <gio/gio.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// The name finds the server on the bus and the interface picks the group of methods on its object;
// they are separate arguments that happen to share one text.
constexpr const char* kServerName = "org.freedesktop.Notifications";
constexpr const char* kServerPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// The server chooses how long a notification stays.
constexpr int32_t kServerDefaultExpiry = -1;

}  // namespace

struct FreedesktopNotifications::Bus {
    GDBusConnection* connection = nullptr;            // owned: a reference
    // Made once and kept across reconnects, so Abort can reach it whatever state the connection is
    // in. It is never reset: after a cancel, a later connect or request that is given it fails
    // too.
    GCancellable* cancellable = g_cancellable_new();  // owned: a reference

    ~Bus() {
        Drop();
        g_object_unref(cancellable);
    }
    // Closing is right because the connection was opened for this object alone, not taken from
    // GLib's shared one. The close gets no cancellable, so an earlier Abort does not stop it.
    // Clearing the pointer lets Drop run again without effect.
    void Drop() {
        if (!connection) return;
        g_dbus_connection_close_sync(connection, nullptr, nullptr);
        g_object_unref(connection);
        connection = nullptr;
    }
};

std::string FreedesktopNotifications::SessionBusAddress() {
    if (const char* env = std::getenv("DBUS_SESSION_BUS_ADDRESS"); env && *env) {
        const std::string address = env;
        // An address may list several entries, so the text is looked for anywhere in it. A
        // variable that is set decides alone: with autolaunch the result is empty and
        // XDG_RUNTIME_DIR is not tried.
        return address.find("autolaunch:") == std::string::npos ? address : std::string();
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return {};
    const std::string socket = std::string(runtime) + "/bus";
    std::error_code ec;
    if (!std::filesystem::is_socket(socket, ec)) return {};
    // A D-Bus address gives some characters a meaning, such as the comma between keys, so the path
    // is escaped. With /run/user/1000 the result is unix:path=/run/user/1000/bus.
    gchar* escaped = g_dbus_address_escape_value(socket.c_str());
    std::string address = std::string("unix:path=") + escaped;
    g_free(escaped);
    return address;
}

FreedesktopNotifications::FreedesktopNotifications(std::string busAddress)
    : address(std::move(busAddress)), bus(std::make_unique<Bus>()) {}

FreedesktopNotifications::~FreedesktopNotifications() = default;

void FreedesktopNotifications::Abort() { g_cancellable_cancel(bus->cancellable); }

bool FreedesktopNotifications::Connect() {
    if (bus->connection && !g_dbus_connection_is_closed(bus->connection)) return true;
    // A connection that has closed still holds a reference, which must go before the pointer is
    // overwritten below.
    bus->Drop();
    if (address.empty()) {
        lastError = "no session bus";
        return false;
    }
    GError* error = nullptr;
    // The first flag runs the client's side of the authentication; the second sends the Hello that
    // a message bus demands before other messages.
    bus->connection = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, bus->cancellable, &error);
    if (!bus->connection) {
        lastError = error ? error->message : "could not connect to the session bus";
        g_clear_error(&error);
        return false;
    }
    // The game goes on when the bus goes away.
    g_dbus_connection_set_exit_on_close(bus->connection, FALSE);
    return true;
}

namespace {

// One call to the notification server: its reply (owned by the caller), or null with `lastError` set.
GVariant* Call(GDBusConnection* connection, GCancellable* cancellable, const char* method,
               GVariant* parameters, const char* replyType, std::string& lastError) {
    GError* error = nullptr;
    // The call takes over the floating parameters, so callers do not free them, even on failure. A
    // reply of another type than replyType comes back as an error, so callers can unpack it
    // without a check.
    GVariant* reply = g_dbus_connection_call_sync(
        connection, kServerName, kServerPath, kInterface, method, parameters, G_VARIANT_TYPE(replyType),
        G_DBUS_CALL_FLAGS_NONE, FreedesktopNotifications::kCallTimeoutMs, cancellable, &error);
    if (!reply) {
        lastError = error ? error->message : "no answer";
        g_clear_error(&error);
        return nullptr;
    }
    lastError.clear();
    return reply;
}

// The bus carries UTF-8 only: a text that is not valid UTF-8 goes with its bad bytes replaced.
std::string Utf8(const std::string& text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string result = valid;
    g_free(valid);
    return result;
}

}  // namespace

bool FreedesktopNotifications::ServerAnswers() {
    if (!Connect()) return false;
    GVariant* reply =
        Call(bus->connection, bus->cancellable, "GetServerInformation", nullptr, "(ssss)", lastError);
    if (!reply) return false;
    g_variant_unref(reply);
    return true;
}

std::optional<uint32_t> FreedesktopNotifications::Notify(const Message& m) {
    if (!Connect()) return std::nullopt;
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(m.urgency));
    if (!m.desktopEntry.empty())
        g_variant_builder_add(&hints, "{sv}", "desktop-entry",
                              g_variant_new_string(Utf8(m.desktopEntry).c_str()));
    const std::string appName = Utf8(m.appName), appIcon = Utf8(m.appIcon), summary = Utf8(m.summary),
                      body = Utf8(m.body);
    // An id of 0 asks for a new notification instead of replacing one. Building the tuple uses up
    // both builders, so neither needs clearing; the actions list stays empty.
    GVariant* parameters =
        g_variant_new("(susssasa{sv}i)", appName.c_str(), m.replaces.value_or(0), appIcon.c_str(),
                      summary.c_str(), body.c_str(), &actions, &hints, kServerDefaultExpiry);
    GVariant* reply = Call(bus->connection, bus->cancellable, "Notify", parameters, "(u)", lastError);
    if (!reply) return std::nullopt;
    uint32_t id = 0;
    g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    return id;
}

bool FreedesktopNotifications::Close(uint32_t id) {
    if (!Connect()) return false;
    GVariant* reply = Call(bus->connection, bus->cancellable, "CloseNotification", g_variant_new("(u)", id),
                           "()", lastError);
    if (!reply) return false;
    g_variant_unref(reply);
    return true;
}

}  // namespace engine

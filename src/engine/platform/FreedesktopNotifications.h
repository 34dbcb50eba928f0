#pragma once
// FreedesktopNotifications: a client of the desktop's notification server — the freedesktop notification
// interface (org.freedesktop.Notifications) on the session bus, spoken through GDBus. The calls block
// with short timeouts: the desktop notification service makes them on its worker thread (and
// `notifications deliver` on its own), never on the game's frame loop.
//
// The bus is the one the environment names (DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus). An
// address that would start a bus of its own ("autolaunch:") counts as no bus: the game never starts
// processes. Without a bus every call fails at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class FreedesktopNotifications {
public:
    // Milliseconds a call waits for the server's answer.
    static constexpr int kCallTimeoutMs = 2000;

    struct Message {
        std::string appName;
        std::string appIcon;       // an icon name of the icon theme, or a file:// address
        std::string desktopEntry;  // the desktop file's name without ".desktop"
        std::string summary;
        std::string body;
        uint8_t urgency = 1;  // 0 low, 1 normal, 2 critical
        // The server's id of a shown notification this one replaces on the screen.
        std::optional<uint32_t> replaces;
    };

    // The session bus address from the environment, empty when there is none (see above).
    static std::string SessionBusAddress();

    explicit FreedesktopNotifications(std::string busAddress);
    ~FreedesktopNotifications();
    FreedesktopNotifications(const FreedesktopNotifications&) = delete;
    FreedesktopNotifications& operator=(const FreedesktopNotifications&) = delete;

    // True when a notification server answers on the bus (it is asked for its name and version).
    bool ServerAnswers();
    // The server's id of the shown notification; nullopt when it could not be shown.
    std::optional<uint32_t> Notify(const Message& message);
    // Takes a shown notification off the screen; false when the server could not be told.
    bool Close(uint32_t id);
    // Why the last call failed ("" after a call that worked).
    const std::string& LastError() const { return lastError; }
    // Makes a blocked call, and every later one, return at once; callable from any thread.
    void Abort();

private:
    struct Bus;
    bool Connect();

    std::string address;
    std::unique_ptr<Bus> bus;
    std::string lastError;
};

}  // namespace engine

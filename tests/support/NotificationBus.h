#pragma once
// A session bus of the test's own and a small notification server on it, for the tests of the desktop
// reminders against the real freedesktop interface.
//
// TestSessionBus starts Debian's dbus-daemon on a socket in a fresh folder (so every test has its own
// address), with a configuration that lists no service folders: nothing on the machine is started on
// demand, and a bus without the test's server really has no notification server. It is stopped and its
// folder removed at the end.
//
// TestNotificationServer owns org.freedesktop.Notifications on such a bus and answers Notify,
// CloseNotification, GetServerInformation and GetCapabilities from a thread of its own, writing down
// what it was sent.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace testing_support {

class TestSessionBus {
public:
    TestSessionBus() {
        const std::string socket = dir.File("bus");
        const std::string config = dir.File("bus.conf");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the daemon is started to read it.
        std::ofstream(config)
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n  <type>session</type>\n  <listen>unix:path="
            << socket
            << "</listen>\n  <auth>EXTERNAL</auth>\n"
               "  <policy context=\"default\">\n    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
               "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n  </policy>\n"
               "</busconfig>\n";
        std::string configArg = "--config-file=" + config;
        // With --nofork the daemon stays the direct child, so pid is the process to signal and
        // reap.
        std::vector<char*> argv = {const_cast<char*>("dbus-daemon"), configArg.data(),
                                   const_cast<char*>("--nofork"), const_cast<char*>("--nopidfile"), nullptr};
        if (posix_spawnp(&pid, "dbus-daemon", nullptr, nullptr, argv.data(), environ) != 0) {
            // A failed spawn leaves pid unspecified; -1 tells the destructor that there is nothing
            // to stop.
            pid = -1;
            ADD_FAILURE() << "could not start dbus-daemon (scripts/install-deps.sh installs it)";
            return;
        }
        // A fresh daemon listens within milliseconds; give a loaded machine a few seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::error_code ec;
        // The error_code overload makes a socket that does not exist yet a plain false instead of
        // an exception. The path is polled every 5 ms, for 10 s at most.
        while (!std::filesystem::is_socket(socket, ec) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!std::filesystem::is_socket(socket, ec))
            ADD_FAILURE() << "dbus-daemon did not listen on " << socket;
        // D-Bus addresses allow few characters unescaped in a value; a space in the temporary
        // path, for example, has to become %20. The escaped copy belongs to the caller.
        gchar* escaped = g_dbus_address_escape_value(socket.c_str());
        address = std::string("unix:path=") + escaped;
        g_free(escaped);
    }
    ~TestSessionBus() {
        // Without this check, kill(-1) would signal every process the user may signal.
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        int status = 0;
        // Reaps the child, so the daemon has ended before the member dir removes the folder that
        // holds its socket.
        waitpid(pid, &status, 0);
    }
    TestSessionBus(const TestSessionBus&) = delete;
    TestSessionBus& operator=(const TestSessionBus&) = delete;

    // Stays empty when the daemon could not be started.
    const std::string& Address() const { return address; }

private:
    TempDir dir{"dfr-bus"};
    pid_t pid = -1;
    std::string address;
};

class TestNotificationServer {
public:
    // One Notify call as it arrived. A call that replaces an earlier notification is a further
    // entry and leaves the earlier one as it was.
    struct Notification {
        std::string appName;
        uint32_t replacesId = 0;
        std::string appIcon;
        std::string summary;
        std::string body;
        std::string desktopEntry;
        // Stays -1 when the hint is absent or is not a byte.
        int urgency = -1;
        uint32_t id = 0;  // what the server answered
    };

    explicit TestNotificationServer(const std::string& address)
        : thread([this, address] { Serve(address); }) {
        std::unique_lock lock(mutex);
        // The predicate is tested before sleeping, so a thread that finished starting before this
        // point is not missed. After a timeout the state is still Starting and problem is empty.
        changed.wait_for(lock, std::chrono::seconds(10), [this] { return state != State::Starting; });
        if (state != State::Serving)
            ADD_FAILURE() << "the test's notification server could not start: " << problem;
    }
    ~TestNotificationServer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            // A null context means the thread has not published it yet; it will then see stopping
            // at its first check. A wakeup sent while the thread is not polling makes its next
            // iteration return at once, so it is not lost.
            if (context) g_main_context_wakeup(context);
        }
        // Joined outside the lock, because the thread needs the mutex to read stopping before it
        // can end.
        thread.join();
    }
    TestNotificationServer(const TestNotificationServer&) = delete;
    TestNotificationServer& operator=(const TestNotificationServer&) = delete;

    // Returns a copy, as the server thread may append at any moment.
    std::vector<Notification> Received() const {
        std::lock_guard lock(mutex);
        return received;
    }
    std::vector<uint32_t> Closed() const {
        std::lock_guard lock(mutex);
        return closed;
    }
    // Waits until `count` notifications arrived (or the time is up); true when they did.
    bool WaitForNotifications(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        // Counts from the server's start, not from this call: with one notification already
        // received, a count of 2 waits for one more.
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return received.size() >= count; });
    }
    bool WaitForClosed(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return closed.size() >= count; });
    }

private:
    enum class State { Starting, Serving, Failed };

    // GDBus checks incoming calls against these signatures before the handler runs, so the
    // argument types here must agree with the format strings in Answer.
    static constexpr const char* kIntrospection =
        "<node><interface name='org.freedesktop.Notifications'>"
        "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
        "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
        "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
        "<arg type='u' direction='out'/></method>"
        "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
        "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
        "<method name='GetServerInformation'><arg type='s' direction='out'/><arg type='s' direction='out'/>"
        "<arg type='s' direction='out'/><arg type='s' direction='out'/></method>"
        "</interface></node>";

    static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                       GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
        static_cast<TestNotificationServer*>(self)->Answer(method, parameters, invocation);
    }

    // Runs on the server thread. Each branch must answer the invocation exactly once, since
    // returning a value also gives up the reference to it.
    void Answer(const std::string& method, GVariant* parameters, GDBusMethodInvocation* invocation) {
        if (method == "Notify") {
            Notification n;
            const gchar *app, *icon, *summary, *body;
            GVariantIter* actions = nullptr;
            GVariant* hints = nullptr;
            gint32 timeout = 0;
            // The & strings point into parameters and are copied below; the iterator and the @
            // variant are owned here and released after the hints are read.
            g_variant_get(parameters, "(&su&s&s&sas@a{sv}i)", &app, &n.replacesId, &icon, &summary, &body,
                          &actions, &hints, &timeout);
            n.appName = app;
            n.appIcon = icon;
            n.summary = summary;
            n.body = body;
            const gchar* entry = nullptr;
            if (g_variant_lookup(hints, "desktop-entry", "&s", &entry)) n.desktopEntry = entry;
            guchar urgency = 0;
            if (g_variant_lookup(hints, "urgency", "y", &urgency)) n.urgency = urgency;
            g_variant_iter_free(actions);
            g_variant_unref(hints);
            std::lock_guard lock(mutex);
            // Fresh ids count up from 1. After ids 1 and 2, a call replacing 1 is answered with 1,
            // and the next fresh one gets 3.
            n.id = n.replacesId ? n.replacesId : ++lastId;
            received.push_back(n);
            changed.notify_all();
            // The lock is held to the end of the branch, so a waiting test wakes only once the
            // reply has been handed to GDBus.
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", n.id));
        } else if (method == "CloseNotification") {
            uint32_t id = 0;
            g_variant_get(parameters, "(u)", &id);
            std::lock_guard lock(mutex);
            closed.push_back(id);
            changed.notify_all();
            g_dbus_method_invocation_return_value(invocation, nullptr);
        } else if (method == "GetCapabilities") {
            const gchar* caps[] = {"body", nullptr};
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
        } else {
            // This can only be GetServerInformation, the one declared method left; GDBus itself
            // refuses undeclared ones.
            g_dbus_method_invocation_return_value(
                invocation, g_variant_new("(ssss)", "dfr-test", "Dustfang tests", "1", "1.2"));
        }
    }

    void Fail(const std::string& why) {
        std::lock_guard lock(mutex);
        problem = why;
        state = State::Failed;
        changed.notify_all();
    }

    void Serve(const std::string& address) {
        GMainContext* own = g_main_context_new();
        // GDBus delivers an object's calls to the context that was the thread's default at
        // registration. This must come first, or they would go to the global default context
        // instead of the loop below.
        g_main_context_push_thread_default(own);
        {
            std::lock_guard lock(mutex);
            context = own;
        }
        GError* error = nullptr;
        // A connection of its own, not the process-wide shared one. The message bus flag makes
        // GDBus perform the Hello handshake that a bus demands.
        GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        guint registration = 0;
        GDBusNodeInfo* node = nullptr;
        if (!connection) {
            Fail(error ? error->message : "no connection");
        } else {
            // With exit-on-close set, GDBus raises SIGTERM when the other side closes the
            // connection, which would end the whole test program.
            g_dbus_connection_set_exit_on_close(connection, FALSE);
            node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
            static const GDBusInterfaceVTable vtable = {
                &TestNotificationServer::OnCall, nullptr, nullptr, {}};
            // The object is registered before the name is requested, so whoever sees the name
            // owned finds the object there.
            registration =
                g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                                  node->interfaces[0], &vtable, this, nullptr, &error);
            // 4: do not queue behind another owner.
            GVariant* reply =
                registration
                    ? g_dbus_connection_call_sync(
                          connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                          "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                          G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error)
                    : nullptr;
            guint32 answer = 0;
            if (reply) {
                g_variant_get(reply, "(u)", &answer);
                g_variant_unref(reply);
            }
            // 1 means this connection is now the owner. 0 remains when registration or the call
            // failed, and a name held by someone else gives 3.
            if (answer != 1) {
                Fail(error ? error->message : "the name is owned already");
            } else {
                std::lock_guard lock(mutex);
                state = State::Serving;
                changed.notify_all();
            }
        }
        g_clear_error(&error);
        // Entered after a failure too: the thread, and with it the published context, lasts until
        // the destructor asks it to stop.
        while (true) {
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
            }
            // Blocks until there is work or a wakeup. The mutex must be free here, because Answer
            // runs inside this call and locks it.
            g_main_context_iteration(own, TRUE);
        }
        if (registration) g_dbus_connection_unregister_object(connection, registration);
        if (connection) {
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
        if (node) g_dbus_node_info_unref(node);
        g_main_context_pop_thread_default(own);
        g_main_context_unref(own);
    }

    mutable std::mutex mutex;
    std::condition_variable changed;
    State state = State::Starting;
    bool stopping = false;
    std::string problem;
    GMainContext* context = nullptr;  // the server thread's; valid until the thread ends
    uint32_t lastId = 0;
    std::vector<Notification> received;
    std::vector<uint32_t> closed;
    // Declared last so that the mutex, the condition variable and the state exist before the
    // thread starts using them.
    std::thread thread;
};

}  // namespace testing_support

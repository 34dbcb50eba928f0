#pragma once
// Preferences: the game's key-value store (ints, floats, UTF-8 strings) on SQLite.
// Every Set is its own committed write, durable when the call returns; reads come from an in-memory
// copy loaded at open. A store that cannot be opened or is damaged is moved aside and replaced; one in a
// folder the player cannot write is read and refuses every write.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class LogLevel;

class Preferences {
public:
    enum class Type { Int, Float, String };
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    // Opens <dataDir>/prefs.sqlite3, creating the folder and the store when missing. Never fails:
    // a damaged store is moved aside ("prefs.sqlite3.corrupt-<time>") and logged; when even a fresh
    // store cannot be made the store lives in memory only (logged) so that the game still starts.
    // A store in a folder that cannot be written is read all the same (CanSave() is then false).
    static std::unique_ptr<Preferences> Open(const std::string& dataDir);
    // A store without a file, for tests and for the fallback above.
    static std::unique_ptr<Preferences> InMemory();

    // The store the game uses; set by the application (or a test) for the length of a run.
    static Preferences& Current();
    static bool HasCurrent();
    static void SetCurrent(Preferences* store);  // not owning

    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool HasKey(std::string_view key) const;
    std::optional<Type> TypeOf(std::string_view key) const;
    // A key of another type reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // False when the store refused the write (the in-memory copy is then left unchanged).
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Every entry, ordered by key.
    std::vector<Entry> Entries() const;
    // Path of the database file, empty for an in-memory store.
    const std::string& Path() const { return path; }
    // True when writes reach a file that the next run reads: false for a store in memory and for one
    // whose file or folder is read-only, whose every write is refused.
    bool CanSave() const { return !path.empty() && !readOnly; }

private:
    struct Db;
    Preferences();
    bool Write(std::string_view key, const Value& value);
    // How loudly a write the database refused is logged.
    LogLevel RefusalLevel() const;

    std::unique_ptr<Db> db;
    std::string path;
    bool readOnly = false;
    std::map<std::string, Value, std::less<>> cache;
};

}  // namespace engine

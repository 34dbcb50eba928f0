// The preference store: what a caller writes is what it reads, after a restart too, with its type;
// a damaged or refused store never stops the game.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <regex>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "support/AsUnprivilegedUser.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testing_support::TempDir;

// Gives the bit pattern of a float, so that comparisons tell apart values that == calls equal:
// 0.0f is 0x00000000 and -0.0f is 0x80000000. The copy through memcpy avoids reading a float
// through a pointer of another type, which the language leaves undefined.
uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Reads the whole file unchanged, line endings and NUL bytes included. A file that cannot be
// opened reads as "", so comparing the result with non-empty bytes also proves that the file is
// there.
std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the file or replaces all of its contents. The stream closes when the function returns,
// so the bytes are out of its buffer before a test opens the store on them.
void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A second, independent connection to a store file, as another process would have.
class RawDb {
public:
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed open
    // is recorded with ADD_FAILURE and the test runs on.
    explicit RawDb(const std::string& file) {
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file;
        }
    }
    // Closing the last connection to a WAL database normally copies the -wal into the main file
    // and deletes it. Several tests end a block here so that the store meets a file nobody else
    // holds.
    ~RawDb() { sqlite3_close(db); }
    // Runs one or more statements separated by semicolons. An SQL error is recorded as a test
    // failure with the statement in the message, but does not stop the test.
    void Exec(const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (err ? err : "?");
        }
        // SQLite allocates the message and the caller must free it. After a success err is still
        // null, which sqlite3_free accepts.
        sqlite3_free(err);
    }
    // First column of every row, as text.
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
            return out;
        }
        while (sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            // The text pointer is valid only until the next step, so it is copied at once. An SQL
            // NULL comes back as a null pointer and is listed as the word NULL.
            out.emplace_back(t ? reinterpret_cast<const char*>(t) : "NULL");
        }
        // The statement must be finalized before the destructor runs, since sqlite3_close refuses
        // to close a connection that still has statements.
        sqlite3_finalize(s);
        return out;
    }
    // For queries with a single answer. With no rows it gives "<no row>", which keeps an absent
    // row distinct from a row holding NULL or an empty string.
    std::string One(const std::string& sql) {
        auto rows = Column(sql);
        return rows.empty() ? "<no row>" : rows.front();
    }
    sqlite3* db = nullptr;
};

// Lists everything directly in the folder whose name holds ".corrupt-", including the -wal and
// -shm companions. Directory order is unspecified, so the names are sorted: a main file comes
// before its own companions because its name is their prefix.
std::vector<std::string> CorruptFiles(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path)) {
        const std::string name = e.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The moved-aside stores themselves, without the -wal and -shm files that went along with them.
std::vector<std::string> MovedAsideStores(const TempDir& dir) {
    std::vector<std::string> names = CorruptFiles(dir);
    // Companions are told by their suffix alone, so one damaged store counts as one name however
    // many files moved with it.
    std::erase_if(names, [](const std::string& n) { return n.ends_with("-wal") || n.ends_with("-shm"); });
    return names;
}

// ---- values and types --------------------------------------------------------------------------

struct ValueCase {
    const char* key;
    Preferences::Value value;
};

// The one table that is written, read back and counted by the round-trip test. Keys must be
// unique, because the number of entries after reopening is compared with the number of cases. The
// float rows include values that a trip through decimal text or a plain == could blur, such as the
// smallest denormal and negative zero. The string with a NUL inside gives its length, 3, since it
// would otherwise end after "a".
const std::vector<ValueCase>& ValueCases() {
    static const std::vector<ValueCase> cases = {
        {"int.zero", 0},
        {"int.one", 1},
        {"int.negative", -50},
        {"int.max", INT_MAX},
        {"int.min", INT_MIN},
        {"int.large", 1234567890},
        {"float.zero", 0.0f},
        {"float.negativeZero", -0.0f},
        {"float.half", 1.5f},
        {"float.negative", -3.25f},
        {"float.tenth", 0.1f},
        {"float.max", FLT_MAX},
        {"float.lowest", -FLT_MAX},
        {"float.minNormal", FLT_MIN},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.epsilonAboveOne", 1.0f + FLT_EPSILON},
        {"float.infinity", std::numeric_limits<float>::infinity()},
        {"float.negativeInfinity", -std::numeric_limits<float>::infinity()},
        {"float.integral", 16777216.0f},
        {"string.empty", std::string()},
        {"string.ascii", std::string("hello")},
        {"string.unicode", std::string("Привет, 世界! 🚗 çà ñ")},
        {"string.embeddedNul", std::string("a\0b", 3)},
        {"string.quotesAndSql", std::string("'); DROP TABLE prefs; -- \"x\" \\n")},
        {"string.newlines", std::string("line1\nline2\r\n\ttab")},
        {"string.long", std::string(100000, 'z')},
        {"", std::string("the empty key")},
        {"ключ 🔑", 7},
    };
    return cases;
}

// Checks one case through all the read calls. The defaults passed here, 42, 42.0f and "dflt", are
// not values in the table, so a getter that fell back to its default cannot pass by chance. An
// ASSERT that fails leaves only this helper, and the caller's loop goes on to the next key.
void ExpectHolds(const Preferences& prefs, const ValueCase& c) {
    SCOPED_TRACE(std::string("key \"") + c.key + "\"");
    ASSERT_TRUE(prefs.HasKey(c.key));
    // This cast relies on the alternatives of Value standing in the same order as the enumerators
    // of Type. Reordering one without the other breaks the comparison.
    ASSERT_EQ(prefs.TypeOf(c.key), static_cast<Preferences::Type>(c.value.index()));
    if (const int* i = std::get_if<int>(&c.value)) {
        EXPECT_EQ(prefs.GetInt(c.key, 42), *i);
    }
    if (const float* f = std::get_if<float>(&c.value)) {
        // Compared as bits, because EXPECT_EQ on the floats would let -0.0f come back as 0.0f.
        EXPECT_EQ(Bits(prefs.GetFloat(c.key, 42.0f)), Bits(*f));
    }
    if (const std::string* s = std::get_if<std::string>(&c.value)) {
        EXPECT_EQ(prefs.GetString(c.key, "dflt"), *s);
    }
}

TEST(PreferencesTest, ValuesKeepTheirTypeAndBitsAcrossCloseAndReopen) {
    TempDir dir;
    {
        auto prefs = Preferences::Open(dir.Str());
        for (const ValueCase& c : ValueCases()) {
            // The visitor picks the setter from the type the variant holds. The three branches
            // cover the types in the table, and the exact type match keeps an int from slipping
            // into SetFloat by conversion.
            bool ok = std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int>) return prefs->SetInt(c.key, v);
                    if constexpr (std::is_same_v<T, float>) return prefs->SetFloat(c.key, v);
                    if constexpr (std::is_same_v<T, std::string>) return prefs->SetString(c.key, v);
                },
                c.value);
            EXPECT_TRUE(ok) << c.key;
        }
        // Read once from the store that wrote the values, then again below from a new one, so a
        // failure shows whether the value was lost at the write or at the reload.
        for (const ValueCase& c : ValueCases()) ExpectHolds(*prefs, c);
    }
    LogCapture log(LogLevel::Warning);
    auto reopened = Preferences::Open(dir.Str());
    // Equal counts show that no key was dropped, merged with another or added on the way through
    // the file.
    EXPECT_EQ(reopened->Entries().size(), ValueCases().size());
    for (const ValueCase& c : ValueCases()) ExpectHolds(*reopened, c);
    // The message is evaluated only when the check fails, that is when there is at least one line,
    // so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(PreferencesTest, RowsAreStoredInTheDocumentedTableWithSqlTypes) {
    TempDir dir;
    auto prefs = Preferences::Open(dir.Str());
    ASSERT_EQ(prefs->Path(), dir.File("prefs.sqlite3"));
    prefs->SetInt("coins", 50);
    prefs->SetFloat("volume", 0.5f);
    prefs->SetString("name", "Dustfang");

    // Another connection sees every write as soon as the call returns: each is committed on its own.
    RawDb raw(prefs->Path());
    // SQLite keeps the text of the CREATE statement, so this pins the table definition to the
    // letter. Even a change of spacing in the statement fails here.
    EXPECT_EQ(raw.One("SELECT sql FROM sqlite_schema WHERE name = 'prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
              "CHECK(type IN ('int','float','string')), value NOT NULL)");
    // WAL mode is recorded in the database file itself, which is why a separate connection can see
    // that the store switched it on.
    EXPECT_EQ(raw.One("PRAGMA journal_mode"), "wal");
    // typeof shows how SQLite holds each value, which the type column alone would not prove. 0.5
    // is exact in binary, so its text form is the same for float and double.
    EXPECT_EQ(
        raw.Column(
            "SELECT key || '|' || type || '|' || typeof(value) || '|' || value FROM prefs ORDER BY key"),
        (std::vector<std::string>{"coins|int|integer|50", "name|string|text|Dustfang",
                                  "volume|float|real|0.5"}));
}

TEST(PreferencesTest, AKeyOfAnotherTypeReadsAsTheDefault) {
    // No getter converts: the string "7" does not read as the int 7, nor the int 5 as 5.0f. Each
    // default differs from what a conversion would give, so the two outcomes cannot be confused.
    auto prefs = Preferences::InMemory();
    prefs->SetInt("anInt", 5);
    prefs->SetFloat("aFloat", 2.5f);
    prefs->SetString("aString", "7");

    EXPECT_EQ(prefs->GetString("anInt", "dflt"), "dflt");
    EXPECT_EQ(prefs->GetFloat("anInt", -1.0f), -1.0f);
    EXPECT_EQ(prefs->GetInt("aFloat", -1), -1);
    EXPECT_EQ(prefs->GetString("aFloat"), "");
    EXPECT_EQ(prefs->GetInt("aString", -1), -1);
    EXPECT_EQ(prefs->GetFloat("aString", 9.0f), 9.0f);
    // Absent keys read as the default too, and the defaults of the defaults are 0, 0 and "".
    EXPECT_EQ(prefs->GetInt("missing", 3), 3);
    EXPECT_EQ(prefs->GetInt("missing"), 0);
    EXPECT_EQ(prefs->GetFloat("missing"), 0.0f);
    EXPECT_EQ(prefs->GetString("missing"), "");
    EXPECT_FALSE(prefs->TypeOf("missing").has_value());
}

TEST(PreferencesTest, WritingAnotherTypeReplacesTheValueAndItsType) {
    TempDir dir;
    {
        auto prefs = Preferences::Open(dir.Str());
        prefs->SetInt("k", 5);
        prefs->SetString("k", "now text");
        EXPECT_EQ(prefs->TypeOf("k"), Preferences::Type::String);
        EXPECT_EQ(prefs->GetInt("k", -1), -1);
    }
    auto reopened = Preferences::Open(dir.Str());
    EXPECT_EQ(reopened->GetString("k"), "now text");
    // A single entry shows that the second write replaced the row instead of adding one beside it.
    EXPECT_EQ(reopened->Entries().size(), 1u);
}

TEST(PreferencesTest, DeleteKeyRemovesOnlyThatKeyAlsoAfterReopen) {
    TempDir dir;
    {
        auto prefs = Preferences::Open(dir.Str());
        prefs->SetInt("a", 1);
        prefs->SetInt("b", 2);
        EXPECT_TRUE(prefs->DeleteKey("a"));
        // Deleting a key that does not exist counts as success; false is left for a delete that
        // the store refused.
        EXPECT_TRUE(prefs->DeleteKey("never there"));
        EXPECT_FALSE(prefs->HasKey("a"));
        EXPECT_EQ(prefs->GetInt("a", -1), -1);
        EXPECT_TRUE(prefs->HasKey("b"));
    }
    auto reopened = Preferences::Open(dir.Str());
    EXPECT_FALSE(reopened->HasKey("a"));
    EXPECT_EQ(reopened->GetInt("b"), 2);
}

TEST(PreferencesTest, DeleteAllEmptiesTheStoreAlsoAfterReopen) {
    TempDir dir;
    {
        auto prefs = Preferences::Open(dir.Str());
        prefs->SetInt("coins", 50);
        prefs->SetFloat("volume", 1.0f);
        prefs->SetString("bestResults", "AAAA");
        EXPECT_TRUE(prefs->DeleteAll());
        EXPECT_TRUE(prefs->Entries().empty());
        EXPECT_FALSE(prefs->HasKey("coins"));
        // The store still takes writes after being emptied.
        EXPECT_TRUE(prefs->SetInt("after", 1));
        // Removes the row written after the first DeleteAll, so the reopened store must be empty
        // only if this second call reached the file as well.
        EXPECT_TRUE(prefs->DeleteAll());
    }
    auto reopened = Preferences::Open(dir.Str());
    EXPECT_TRUE(reopened->Entries().empty());
}

TEST(PreferencesTest, EntriesAreOrderedByKey) {
    auto prefs = Preferences::InMemory();
    prefs->SetInt("car1", 1);
    prefs->SetString("bestResults", "x");
    prefs->SetFloat("Volume", 0.5f);
    prefs->SetInt("car0", 0);
    std::vector<std::string> keys;
    for (const auto& e : prefs->Entries()) keys.push_back(e.key);
    // The order is by byte value, not alphabetical without regard to case: "V" is 0x56 and "b" is
    // 0x62, so "Volume" comes first. The keys were inserted in another order, so insertion order
    // would fail.
    EXPECT_EQ(keys, (std::vector<std::string>{"Volume", "bestResults", "car0", "car1"}));
}

TEST(PreferencesTest, NanIsRefusedAndTheOldValueStays) {
    auto prefs = Preferences::InMemory();
    ASSERT_TRUE(prefs->SetFloat("speed", 3.0f));
    LogCapture log(LogLevel::Warning);
    // SQLite turns a NaN into NULL when it is bound, and the value column is NOT NULL, so there is
    // no way to keep one in the table. The setter reports false and 3.0f stays readable.
    EXPECT_FALSE(prefs->SetFloat("speed", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(prefs->GetFloat("speed"), 3.0f);
    EXPECT_TRUE(log.ContainsSubstring("NaN"));
}

TEST(PreferencesTest, InMemoryStoreHasNoPathAndWorks) {
    auto prefs = Preferences::InMemory();
    EXPECT_TRUE(prefs->Path().empty());
    // An empty string is a stored value, not a missing one: HasKey and TypeOf must still find the
    // key.
    EXPECT_TRUE(prefs->SetString("s", ""));
    EXPECT_TRUE(prefs->HasKey("s"));
    EXPECT_EQ(prefs->TypeOf("s"), Preferences::Type::String);
}

TEST(PreferencesTest, OpenCreatesTheMissingFolder) {
    TempDir dir;
    // Three levels are missing, so creating only the last folder would not be enough.
    const std::string nested = (dir.path / "a" / "b" / "data").string();
    auto prefs = Preferences::Open(nested);
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(prefs->SetInt("coins", 1));
    EXPECT_TRUE(fs::exists(fs::path(nested) / "prefs.sqlite3"));
}

// ---- the process-wide store ---------------------------------------------------------------------

TEST(PreferencesTest, CurrentIsTheStoreSetUntilItIsCleared) {
    // The current store is process-wide, so each test that changes it remembers the earlier
    // pointer and puts it back at the end. Otherwise tests run later in the same process would see
    // this test's state.
    Preferences* before = Preferences::HasCurrent() ? &Preferences::Current() : nullptr;
    auto prefs = Preferences::InMemory();
    Preferences::SetCurrent(prefs.get());
    EXPECT_TRUE(Preferences::HasCurrent());
    EXPECT_EQ(&Preferences::Current(), prefs.get());
    Preferences::SetCurrent(nullptr);
    EXPECT_FALSE(Preferences::HasCurrent());
    Preferences::SetCurrent(before);
}

TEST(PreferencesTest, DestroyingTheCurrentStoreClearsCurrent) {
    Preferences* before = Preferences::HasCurrent() ? &Preferences::Current() : nullptr;
    {
        auto prefs = Preferences::InMemory();
        Preferences::SetCurrent(prefs.get());
    }
    // The block has destroyed the store while it was current. If its destructor did not clear the
    // pointer, HasCurrent would be true and Current would refer to a dead object.
    EXPECT_FALSE(Preferences::HasCurrent());
    Preferences::SetCurrent(before);
}

TEST(PreferencesDeathTest, CurrentWithoutAStoreAsserts) {
    // The threadsafe style runs the test binary anew for the child process instead of continuing
    // from a plain fork, which matters when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Preferences* before = Preferences::HasCurrent() ? &Preferences::Current() : nullptr;
    Preferences::SetCurrent(nullptr);
    // In a debug build the statement runs in a child process that must die with "SetCurrent" in
    // its error output, so the assertion text has to keep naming that call.
    EXPECT_DEBUG_DEATH(Preferences::Current().SetInt("x", 1), "SetCurrent");
    Preferences::SetCurrent(before);
}

// ---- damaged stores ------------------------------------------------------------------------------

TEST(PreferencesTest, AFileThatIsNotADatabaseIsMovedAsideAndAFreshStoreWorks) {
    TempDir dir;
    // Text, control bytes and 5000 bytes of 0xAB, without the header that SQLite looks for at the
    // start of a database.
    const std::string garbage =
        std::string("this is not an SQLite database \x01\x02\x03, just bytes\n") + std::string(5000, '\xAB');
    WriteBytes(dir.File("prefs.sqlite3"), garbage);
    // A -wal left beside the main file would belong to the damaged store. It gets recognizable
    // contents here so that the checks below can follow where it went.
    WriteBytes(dir.File("prefs.sqlite3-wal"), "stale wal bytes");
    {
        LogCapture log(LogLevel::Warning);
        auto prefs = Preferences::Open(dir.Str());
        EXPECT_TRUE(log.ContainsSubstring("moved aside")) << (log.Lines().empty() ? "" : log.Lines().front());
        EXPECT_EQ(prefs->Path(), dir.File("prefs.sqlite3"));
        EXPECT_TRUE(prefs->Entries().empty());
        EXPECT_TRUE(prefs->SetInt("coins", 50));
    }
    // The damaged bytes are kept, untouched, under the documented name; its -wal went along (and the
    // -shm that SQLite made while looking at it, if any). No -wal is left to meet the fresh store.
    std::vector<std::string> moved = CorruptFiles(dir);
    // Stops the test here if nothing was moved, since front() on an empty list is undefined.
    ASSERT_FALSE(moved.empty());
    const std::string aside = moved.front();  // sorted: the main file comes before its -shm and -wal
    EXPECT_TRUE(std::regex_match(aside, std::regex(R"(prefs\.sqlite3\.corrupt-\d+)"))) << aside;
    for (const std::string& name : moved)
        EXPECT_TRUE(name == aside || name == aside + "-wal" || name == aside + "-shm") << name;
    // The fresh store may have a -wal of its own under this name, so the check is on the contents
    // and not just on the file's absence.
    EXPECT_FALSE(fs::exists(dir.File("prefs.sqlite3-wal")) &&
                 ReadBytes(dir.File("prefs.sqlite3-wal")) == "stale wal bytes");
    EXPECT_EQ(ReadBytes(dir.File(aside)), garbage);
    EXPECT_EQ(ReadBytes(dir.File(aside + "-wal")), "stale wal bytes");

    // A new capture starts empty, so the warnings of the first open do not count against the
    // second one, which must find a sound store and the saved value.
    LogCapture log(LogLevel::Warning);
    auto reopened = Preferences::Open(dir.Str());
    EXPECT_EQ(reopened->GetInt("coins"), 50);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PreferencesTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    TempDir dir;
    WriteBytes(dir.File("prefs.sqlite3"), "");  // what a crash right after creating the file leaves
    LogCapture log(LogLevel::Warning);
    auto prefs = Preferences::Open(dir.Str());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(CorruptFiles(dir).empty());
    EXPECT_TRUE(prefs->SetInt("coins", 1));
    // The first store is still open here, so this also shows that a second one can read the
    // committed value from the file.
    EXPECT_EQ(Preferences::Open(dir.Str())->GetInt("coins"), 1);
}

TEST(PreferencesTest, AFolderInThePlaceOfTheStoreIsMovedAside) {
    TempDir dir;
    fs::create_directory(dir.path / "prefs.sqlite3");
    // With a file inside, the folder cannot be removed as an empty one. Finding the file later
    // under the new name shows that the folder was moved whole.
    WriteBytes(dir.File("prefs.sqlite3/inside"), "kept");
    LogCapture log(LogLevel::Warning);
    auto prefs = Preferences::Open(dir.Str());
    EXPECT_TRUE(log.ContainsSubstring("moved aside"));
    ASSERT_EQ(MovedAsideStores(dir).size(), 1u);
    EXPECT_EQ(ReadBytes(dir.File(MovedAsideStores(dir).front() + "/inside")), "kept");
    EXPECT_EQ(prefs->Path(), dir.File("prefs.sqlite3"));
    EXPECT_TRUE(prefs->SetInt("coins", 2));
    EXPECT_EQ(Preferences::Open(dir.Str())->GetInt("coins"), 2);
}

TEST(PreferencesTest, ASecondDamageOnTheSameSecondKeepsBothCopies) {
    TempDir dir;
    WriteBytes(dir.File("prefs.sqlite3"), std::string(4096, 'x'));
    // Opening moves the first bad file aside and creates a fresh store in its place. The reset
    // closes that store before the next line overwrites its file.
    Preferences::Open(dir.Str()).reset();
    WriteBytes(dir.File("prefs.sqlite3"), std::string(4096, 'y'));
    auto prefs = Preferences::Open(dir.Str());
    EXPECT_TRUE(prefs->SetInt("k", 1));
    // Two copies (possibly a second apart): neither overwrote the other.
    std::vector<std::string> moved = MovedAsideStores(dir);
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(dir.File(moved[0])), ReadBytes(dir.File(moved[1]))};
    // The names do not have to tell which copy was made first, so the contents are sorted and
    // compared as a set of two.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{std::string(4096, 'x'), std::string(4096, 'y')}));
}

TEST(PreferencesTest, ATruncatedDatabaseIsMovedAside) {
    TempDir dir;
    {
        auto prefs = Preferences::Open(dir.Str());
        // 300 values of 500 bytes are 150000 bytes before overhead, enough for the file to pass
        // the size check below and span many pages.
        for (int i = 0; i < 300; ++i)
            prefs->SetString(std::string("key") + std::to_string(i), std::string(500, 'a' + i % 26));
    }
    const std::string file = dir.File("prefs.sqlite3");
    // Holds because closing the store moved the -wal into the main file. Were the data still in
    // the -wal, cutting the main file would not test the loss of stored pages.
    ASSERT_GT(fs::file_size(file), 100000u);
    // The first half keeps its valid header, so the file still looks like a database, unlike the
    // garbage file above. The damage lies in the pages that are gone.
    fs::resize_file(file, fs::file_size(file) / 2);

    LogCapture log(LogLevel::Warning);
    auto prefs = Preferences::Open(dir.Str());
    EXPECT_TRUE(log.ContainsSubstring("moved aside"));
    EXPECT_EQ(MovedAsideStores(dir).size(), 1u);
    EXPECT_TRUE(prefs->Entries().empty());
    EXPECT_TRUE(prefs->SetInt("fresh", 1));
}

// One valid SQLite database whose contents do not fit the store. To cover another shape, add a row
// to the list of values below.
struct ShapeCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    const char* sql;
};

class WrongShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Runs once per shape. The database opens without error in each case, so only a look at the
// table's columns can tell that it is not a preference store.
TEST_P(WrongShapeTest, AStoreWhoseTableHasAnotherShapeIsMovedAside) {
    TempDir dir;
    {
        // The block closes this connection before the store opens the file, so no lock or open
        // handle stands in the way of the move.
        RawDb raw(dir.File("prefs.sqlite3"));
        raw.Exec(GetParam().sql);
    }
    LogCapture log(LogLevel::Warning);
    auto prefs = Preferences::Open(dir.Str());
    EXPECT_TRUE(log.ContainsSubstring("moved aside"));
    EXPECT_EQ(MovedAsideStores(dir).size(), 1u);
    EXPECT_TRUE(prefs->Entries().empty());
    EXPECT_TRUE(prefs->SetInt("coins", 3));
    EXPECT_EQ(Preferences::Open(dir.Str())->GetInt("coins"), 3);
}

// The first five cases differ from the expected table in one respect: column count, primary key, a
// column name or NOT NULL on value. The view offers the right column names but is no table. The
// last database has no prefs table at all, and is moved aside too instead of having one added to
// it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, WrongShapeTest,
    ::testing::Values(
        ShapeCase{"TwoColumns",
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('a', 1)"},
        ShapeCase{"FourColumns",
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL, x)"},
        ShapeCase{"NoPrimaryKey", "CREATE TABLE prefs(key TEXT, type TEXT NOT NULL, value NOT NULL)"},
        ShapeCase{"RenamedColumn",
                  "CREATE TABLE prefs(name TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)"},
        ShapeCase{"NullableValue", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)"},
        ShapeCase{
            "View",
            "CREATE TABLE t(a); CREATE VIEW prefs AS SELECT a AS key, 'int' AS type, a AS value FROM t"},
        ShapeCase{"SomeoneElsesDatabase", "CREATE TABLE scores(player TEXT, points INTEGER)"}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(PreferencesTest, RowsWithABadTypeOrValueAreSkippedAndLogged) {
    TempDir dir;
    {
        // The documented shape without the CHECK, as a hand-edited file might be: every column matches.
        RawDb raw(dir.File("prefs.sqlite3"));
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)");
        // The value column has no declared type, so each value keeps the storage class written
        // here. 10000000000 exceeds INT_MAX, 2147483647, and 1e300 exceeds FLT_MAX, about 3.4e38,
        // so both are refused although their SQL type fits. The whole number 2 is accepted as a
        // float. The type 7 is stored as the text '7', because that column is TEXT, and is then an
        // unknown type name.
        raw.Exec(
            "INSERT INTO prefs VALUES"
            "('goodInt', 'int', 5), ('goodFloat', 'float', 1.5), ('goodString', 'string', 'hi'),"
            "('wholeFloat', 'float', 2),"
            "('hugeInt', 'int', 10000000000), ('textInt', 'int', 'five'), ('realInt', 'int', 1.5),"
            "('textFloat', 'float', 'abc'), ('hugeFloat', 'float', 1e300),"
            "('numberString', 'string', 5), ('blobString', 'string', x'00ff'),"
            "('boolean', 'bool', 1), ('numericType', 7, 1)");
        // SQLite allows NULL in a primary key that is not INTEGER, so such a row can exist. It has
        // no key to name in the log and gets a message of its own.
        raw.Exec("INSERT INTO prefs VALUES(NULL, 'int', 1)");
    }
    LogCapture log(LogLevel::Warning);
    auto prefs = Preferences::Open(dir.Str());
    // Bad rows are no reason to move the store aside; only its table's shape or a damaged file is.
    EXPECT_TRUE(CorruptFiles(dir).empty());
    std::vector<std::string> keys;
    for (const auto& e : prefs->Entries()) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"goodFloat", "goodInt", "goodString", "wholeFloat"}));
    EXPECT_EQ(prefs->GetInt("goodInt"), 5);
    EXPECT_EQ(prefs->GetFloat("goodFloat"), 1.5f);
    EXPECT_EQ(prefs->GetString("goodString"), "hi");
    EXPECT_EQ(prefs->GetFloat("wholeFloat"), 2.0f);
    for (const char* bad : {"hugeInt", "textInt", "realInt", "textFloat", "hugeFloat", "numberString",
                            "blobString", "boolean", "numericType"}) {
        EXPECT_TRUE(log.ContainsSubstring(std::string("skipped \"") + bad + "\"")) << bad;
        EXPECT_FALSE(prefs->HasKey(bad)) << bad;
    }
    EXPECT_TRUE(log.ContainsSubstring("without a text key"));
    // A skipped key can be written again, which replaces the bad row.
    EXPECT_TRUE(prefs->SetInt("hugeInt", 1));
    EXPECT_EQ(Preferences::Open(dir.Str())->GetInt("hugeInt"), 1);
}

// Another tool may write with the table's CHECK switched off. Such a row is a bad row like the others:
// skipped with a warning, while the store and every other key stay (it was once all moved aside).
TEST(PreferencesTest, RowsBreakingTheTypeCheckAreSkippedAndTheStoreIsKept) {
    TempDir dir;
    {
        auto prefs = Preferences::Open(dir.Str());
        ASSERT_TRUE(prefs->SetInt("coins", 500));
        ASSERT_TRUE(prefs->SetString("car0", "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"));
    }
    {
        RawDb tool(dir.File("prefs.sqlite3"));
        // The setting belongs to this connection only. The table keeps its CHECK, which neither
        // 'double' nor the empty type satisfies.
        tool.Exec("PRAGMA ignore_check_constraints = ON");
        tool.Exec("INSERT INTO prefs VALUES('musicVolume', 'double', 0.5), ('flags', '', 'x')");
    }
    LogCapture log(LogLevel::Warning);
    auto prefs = Preferences::Open(dir.Str());
    // A row that breaks the CHECK must not be taken for damage to the file: the coins and the car0
    // string have to survive the open.
    EXPECT_FALSE(log.ContainsSubstring("moved aside"));
    EXPECT_TRUE(CorruptFiles(dir).empty());
    EXPECT_EQ(prefs->GetInt("coins"), 500);
    EXPECT_EQ(prefs->GetString("car0"), "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    EXPECT_EQ(prefs->Entries().size(), 2u);
    EXPECT_TRUE(log.ContainsSubstring("skipped \"musicVolume\""));
    EXPECT_TRUE(log.ContainsSubstring("skipped \"flags\""));
    EXPECT_TRUE(prefs->CanSave());
    // Writing the key replaces the bad row: the next open has nothing to skip.
    EXPECT_TRUE(prefs->SetFloat("musicVolume", 0.25f));
    EXPECT_TRUE(prefs->DeleteKey("flags"));
    // Closes the store first, so the next open reads the repaired table from the file with no
    // other connection to it.
    prefs.reset();
    LogCapture quiet(LogLevel::Warning);
    EXPECT_EQ(Preferences::Open(dir.Str())->GetFloat("musicVolume"), 0.25f);
    EXPECT_TRUE(quiet.Lines().empty()) << quiet.Lines().front();
}

TEST(PreferencesTest, AStoreFolderThatCannotBeCreatedFallsBackToMemory) {
    TempDir dir;
    WriteBytes(dir.File("file"), "a file, not a folder");
    LogCapture log(LogLevel::Warning);
    // The parent of "data" is a regular file, so the folder cannot be created under any user's
    // rights.
    auto prefs = Preferences::Open(dir.File("file") + "/data");
    EXPECT_TRUE(prefs->Path().empty());
    EXPECT_TRUE(log.ContainsSubstring("in memory"));
    // In the fallback a write returns true because it took effect in memory. The empty path above
    // is what shows that nothing reaches a file.
    EXPECT_TRUE(prefs->SetInt("coins", 5));
    EXPECT_EQ(prefs->GetInt("coins"), 5);
}

// ---- refused writes ------------------------------------------------------------------------------

using testing_support::AsUnprivilegedUser;

TEST(PreferencesTest, AReadOnlyStoreRefusesWritesAndKeepsItsValues) {
    TempDir dir;
    {
        auto prefs = Preferences::Open(dir.Str());
        ASSERT_TRUE(prefs->SetInt("coins", 50));
        ASSERT_TRUE(prefs->SetString("name", "kept"));
    }
    const std::string file = dir.File("prefs.sqlite3");
    ASSERT_FALSE(fs::exists(file + "-wal"));  // closed cleanly: everything is in the main file
    // Removes every write permission from the file. The mode bits do not bind root, so the checks
    // below need the switch to an unprivileged user.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The folder stays writable so that a reader can make the -shm file WAL mode needs.
    fs::permissions(dir.path, fs::perms::all);

    {
        AsUnprivilegedUser user;
        if (user.failed) GTEST_SKIP() << "cannot drop root privileges to make a file read-only";
        LogCapture log(LogLevel::Warning);
        auto prefs = Preferences::Open(dir.Str());
        // A path is still reported, which sets a read-only store apart from the fallback to
        // memory, where it is empty.
        EXPECT_EQ(prefs->Path(), file);
        EXPECT_TRUE(log.ContainsSubstring("read-only"));
        EXPECT_FALSE(prefs->CanSave());
        EXPECT_EQ(prefs->GetInt("coins"), 50);

        // These calls cover each way to change the store: overwriting, adding, replacing a string,
        // deleting one key and deleting all. Each must return false and leave the readable values
        // alone.
        EXPECT_FALSE(prefs->SetInt("coins", 60));
        EXPECT_FALSE(prefs->SetFloat("newFloat", 1.0f));
        EXPECT_FALSE(prefs->SetString("name", "changed"));
        EXPECT_FALSE(prefs->DeleteKey("coins"));
        EXPECT_FALSE(prefs->DeleteAll());
        // The in-memory copy is what the file holds, not what was refused.
        EXPECT_EQ(prefs->GetInt("coins"), 50);
        EXPECT_FALSE(prefs->HasKey("newFloat"));
        EXPECT_EQ(prefs->GetString("name"), "kept");
        EXPECT_EQ(prefs->Entries().size(), 2u);
        // A file that cannot be written is not a damaged one, so it stays in its place.
        EXPECT_TRUE(CorruptFiles(dir).empty());
    }
    // Adds the owner's write bit and keeps the read bits, so the store can be opened normally to
    // check that the file itself did not change.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    auto again = Preferences::Open(dir.Str());
    EXPECT_EQ(again->GetInt("coins"), 50);
    EXPECT_EQ(again->GetString("name"), "kept");
}

// A store in a folder the player cannot write (a read-only data directory): SQLite cannot open a WAL
// store there for reading by itself, so the store was not read at all. It is read, with the writes a
// crash left in the -wal, and refuses every write; nothing in the folder changes, and the private copy
// it was read from is gone once the store closes.
struct ReadOnlyFolderCase {
    const char* name;
    bool pendingWal;  // the last writes are still in the -wal (the game ended without a checkpoint)
    bool keepShm;     // its -shm is still there
};

class ReadOnlyFolderTest : public ::testing::TestWithParam<ReadOnlyFolderCase> {};

// Maps each file name to its bytes. Comparing two such maps catches a file that was added, removed
// or altered, the -wal and -shm included.
std::map<std::string, std::string> FolderContents(const TempDir& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir.path))
        files[e.path().filename().string()] = ReadBytes(e.path());
    return files;
}

TEST_P(ReadOnlyFolderTest, TheStoreIsReadAndRefusesWrites) {
    const ReadOnlyFolderCase& c = GetParam();
    TempDir dir;
    {
        auto prefs = Preferences::Open(dir.Str());
        ASSERT_TRUE(prefs->SetInt("coins", 50));
        ASSERT_TRUE(prefs->SetString("name", "kept"));
    }
    if (c.pendingWal) {
        // Plays a game that ended without a checkpoint. The next two settings are both needed: one
        // stops the checkpoint at close, the other those set off by commits. The main file then
        // still says 50 while the -wal says 75, so reading 75 proves that the -wal was used.
        RawDb game(dir.File("prefs.sqlite3"));
        sqlite3_db_config(game.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        game.Exec("PRAGMA wal_autocheckpoint = 0");
        game.Exec("UPDATE prefs SET value = 75 WHERE key = 'coins'");
    }
    // Checks the setup itself: if the -wal were missing or left over against the case's flag, the
    // test would pass without covering what its name says.
    ASSERT_EQ(fs::exists(dir.File("prefs.sqlite3-wal")), c.pendingWal);
    // Removing a file that is already gone is no error, so this also serves the cleanly closed
    // store.
    if (!c.keepShm) fs::remove(dir.File("prefs.sqlite3-shm"));
    // The copy goes to a folder of its own, so that the test can see it go.
    TempDir scratch;
    // Must be set before the store is opened, as that is when the copy is made. The folder is
    // opened to everyone next, because the unprivileged user has to create files in it.
    testing_support::ScopedEnv tmp("TMPDIR", scratch.Str());
    fs::permissions(scratch.path, fs::perms::all);
    // Read and execute without write: the files can be listed and opened, but none can be created
    // or deleted in the folder.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Taken after the whole setup and just before the open, so any difference found later comes
    // from the store.
    const auto before = FolderContents(dir);
    {
        AsUnprivilegedUser user;
        if (user.failed) GTEST_SKIP() << "cannot drop root privileges to make a folder read-only";
        LogCapture log(LogLevel::Warning);
        auto prefs = Preferences::Open(dir.Str());
        EXPECT_EQ(prefs->Path(), dir.File("prefs.sqlite3"));
        EXPECT_FALSE(prefs->CanSave());
        EXPECT_TRUE(log.ContainsSubstring("read-only; every write will be refused"));
        // 75 comes from the -wal and 50 from the main file. The same check is repeated after the
        // refused writes, where 60 would mean that one had changed the values in memory.
        EXPECT_EQ(prefs->GetInt("coins"), c.pendingWal ? 75 : 50);
        EXPECT_EQ(prefs->GetString("name"), "kept");

        EXPECT_FALSE(prefs->SetInt("coins", 60));
        EXPECT_FALSE(prefs->DeleteKey("name"));
        EXPECT_FALSE(prefs->DeleteAll());
        EXPECT_EQ(prefs->GetInt("coins"), c.pendingWal ? 75 : 50);
        EXPECT_EQ(prefs->Entries().size(), 2u);
    }
    // Checked after the block, when the store has been destroyed, so that the changes a close
    // could make are covered as well.
    EXPECT_EQ(FolderContents(dir), before);
    EXPECT_TRUE(fs::is_empty(scratch.path)) << "the private copy is removed with the store";
}

INSTANTIATE_TEST_SUITE_P(Stores, ReadOnlyFolderTest,
                         ::testing::Values(ReadOnlyFolderCase{"ClosedCleanly", false, false},
                                           ReadOnlyFolderCase{"WritesLeftInTheWal", true, true},
                                           ReadOnlyFolderCase{"WalWithoutItsShm", true, false}),
                         [](const ::testing::TestParamInfo<ReadOnlyFolderCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PreferencesTest, AStoreThatCanBeWrittenCanSaveAndOneInMemoryCannot) {
    TempDir dir;
    EXPECT_TRUE(Preferences::Open(dir.Str())->CanSave());
    // CanSave tells whether values outlast the process, not whether setters work: an in-memory
    // store takes writes and still answers false.
    EXPECT_FALSE(Preferences::InMemory()->CanSave());
}

TEST(PreferencesTest, AWriteRefusedByAnotherWritersLockLeavesTheCacheUnchanged) {
    TempDir dir;
    auto prefs = Preferences::Open(dir.Str());
    ASSERT_TRUE(prefs->SetInt("coins", 50));
    {
        RawDb other(prefs->Path());
        other.Exec("BEGIN IMMEDIATE");  // holds the write lock past the store's busy timeout
        LogCapture log(LogLevel::Warning);
        // SQLite allows one writer at a time, so the write gives up once the busy timeout has
        // passed and returns false. The value in memory must stay 50, or the game would show coins
        // that the file does not hold.
        EXPECT_FALSE(prefs->SetInt("coins", 60));
        EXPECT_FALSE(prefs->DeleteKey("coins"));
        EXPECT_EQ(prefs->GetInt("coins"), 50);
        EXPECT_TRUE(log.ContainsSubstring("could not write \"coins\""));
        other.Exec("ROLLBACK");
    }
    // The refusal leaves no lasting state: once the other connection has rolled back, the same
    // write succeeds and a second store reads 60 from the file.
    EXPECT_TRUE(prefs->SetInt("coins", 60));
    EXPECT_EQ(Preferences::Open(dir.Str())->GetInt("coins"), 60);
}

}  // namespace
}  // namespace engine

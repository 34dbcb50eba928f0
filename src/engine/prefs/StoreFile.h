#pragma once
// StoreFile: what the game's SQLite stores do with a file that is not a usable store — move it aside
// with its -wal, -shm and -journal files, so that a fresh store can start in its place and the damaged
// one stays for a look.
#include <string>

namespace engine {

// Renames `path` to "<path>.corrupt-<unix time>" (".1", ".2", … when taken) with its side files; SQLite
// would replay a leftover WAL or hot journal into the fresh file, so none of them may stay behind.
// Returns the new name, or empty (logged) when the file could not be moved.
std::string MoveStoreAside(const std::string& path);

}  // namespace engine

#pragma once
// ArtError: a wrong, missing or unknown field of an art file: "FILE: FIELD: what is wrong".
#include <stdexcept>
#include <string>

namespace engine {

class ArtError : public std::runtime_error {
public:
    ArtError(const std::string& file, const std::string& field, const std::string& problem)
        : std::runtime_error(file + ": " + field + ": " + problem),
          fileName(file),
          fieldPath(field),
          problemText(problem) {}
    const std::string& file() const { return fileName; }
    const std::string& field() const { return fieldPath; }
    // The problem alone. (A field name from a damaged file may hold a NUL byte, which ends what(), so
    // the problem cannot be cut out of what() by length.)
    const std::string& problem() const { return problemText; }

private:
    std::string fileName;
    std::string fieldPath;
    std::string problemText;
};

}  // namespace engine

#pragma once
// ContentError: a content file that cannot be read: "FILE: FIELD: what is wrong". Readers that hand a
// failure to their caller as an exception (figures, art, sound recipes) throw this one kind.
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& field, const std::string& problem)
        : std::runtime_error(file + ": " + field + ": " + problem),
          fileName(file),
          fieldPath(field),
          problemText(problem) {}
    const std::string& file() const { return fileName; }
    // The field's path ("shapes[3].stroke.width"), "(file)" for the file as a whole.
    const std::string& field() const { return fieldPath; }
    const std::string& problem() const { return problemText; }

private:
    std::string fileName;
    std::string fieldPath;
    std::string problemText;
};

}  // namespace engine

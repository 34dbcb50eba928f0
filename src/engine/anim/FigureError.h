#pragma once
// FigureError: a wrong, missing or unknown item of a figure file: "FILE: ITEM: what is wrong".
#include <stdexcept>
#include <string>

namespace engine {

class FigureError : public std::runtime_error {
public:
    FigureError(const std::string& file, const std::string& item, const std::string& problem)
        : std::runtime_error(file + ": " + item + ": " + problem), fileName(file), itemPath(item) {}
    const std::string& file() const { return fileName; }
    const std::string& item() const { return itemPath; }

private:
    std::string fileName;
    std::string itemPath;
};

}  // namespace engine

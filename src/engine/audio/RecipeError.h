#pragma once
// RecipeError: a sound recipe that cannot be read or rendered; the message names the file and field.
#include <stdexcept>
#include <string>

namespace engine {

class RecipeError : public std::runtime_error {
public:
    explicit RecipeError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine

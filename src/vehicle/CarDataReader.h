#pragma once
// CarDataReader: reads a car's content file (content/records/cars/car<N>.json, tutorial.json) into a
// CarRecord, checking every field: a missing or unknown field, a wrong type, an upgrade table of the
// wrong length or a value out of range is an error naming the file and the field.
#include <optional>
#include <string>
#include <string_view>

#include "vehicle/CarRecord.h"

namespace game {

// CarDataReader: parser and loader of the car records.
class CarDataReader {
public:
    // Under the content folder.
    static std::string FileName(int carId);  // "records/cars/car<N>.json"
    static constexpr const char* kTutorialFileName = "records/cars/tutorial.json";

    // On failure gives nothing and sets error to "SOURCE: FIELD: problem".
    static std::optional<CarRecord> Parse(std::string_view text, std::string_view source, std::string& error);
    // A failure is logged (file and field) and gives nothing.
    static std::optional<CarRecord> Load(const std::string& relative);
};

}  // namespace game

#pragma once
// JsonText: writes JSON the way the generated content files are committed: objects and lists of objects
// one field or element a line, short arrays of plain values ([x, y], [0, 1, 2]) on one line, a long
// list of points a few to a line. Numbers are printed as nlohmann::json prints them (shortest text that
// reads back as the same double), so rounding a value to centimetres first gives "12.35", not
// "12.350000381". The same value always gives the same bytes.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// JsonText: stable, diff-friendly JSON text of a value.
class JsonText {
public:
    static std::string Write(const nlohmann::ordered_json& value);
    // Rounds to a multiple of 1 / 10^digits (halves away from zero), and -0 to 0.
    static double Round(double value, int digits);
};

}  // namespace engine

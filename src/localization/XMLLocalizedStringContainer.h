#pragma once
// XMLLocalizedStringContainer: the text resource as read from its XML document, the root
// "stringresources" holding one "strings" element with a "string" element per text key.
#include <optional>
#include <string_view>
#include <vector>

#include "localization/XMLLocalizedStringNode.h"

namespace game {

// XMLLocalizedStringContainer: every text node of the resource, in document order.
struct XMLLocalizedStringContainer {
    std::vector<XMLLocalizedStringNode> xmlLocalizedStringNodes;

    // Reads a document (UTF-8 unless its declaration names another encoding). Language elements are
    // matched by name, in any order; other elements are skipped. A "string" without an id is skipped
    // and logged. A document that is not well-formed or has no "stringresources" root gives nothing
    // and a log line naming source.
    static std::optional<XMLLocalizedStringContainer> Parse(std::string_view xml, std::string_view source);
};

}  // namespace game

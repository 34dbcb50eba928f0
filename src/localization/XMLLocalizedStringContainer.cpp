/*
 * Parses the text resource with pugixml and copies it into plain nodes, one for each "string"
 * element that has an id. A document that can't be used as a whole ends the read with no result,
 * while a single bad entry is only skipped.
 */
#include "localization/XMLLocalizedStringContainer.h"

#include <pugixml.hpp>

#include "engine/core/Log.h"

namespace game {

std::optional<XMLLocalizedStringContainer> XMLLocalizedStringContainer::Parse(std::string_view xml,
                                                                              std::string_view source) {
    // Owns all parsed text and is gone on return, so ids and texts are copied into std::string
    // fields.
    pugi::xml_document doc;
    // Texts are taken exactly as written, so whitespace-only texts are kept too.
    const pugi::xml_parse_result parsed = doc.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
    if (!parsed) {
        engine::Log::Error("{}: not a well-formed XML document ({} at byte {})", source, parsed.description(),
                           parsed.offset);
        return std::nullopt;
    }
    const pugi::xml_node root = doc.child("stringresources");
    if (!root) {
        engine::Log::Error("{}: the root element is not \"stringresources\"", source);
        return std::nullopt;
    }
    XMLLocalizedStringContainer container;
    // pugixml yields an empty range for a missing element, so a root without "strings" gives an
    // empty container, not a failure.
    for (pugi::xml_node entry : root.child("strings").children("string")) {
        const pugi::xml_attribute id = entry.attribute("id");
        if (!id) {
            engine::Log::Warning("{}: a \"string\" element without an \"id\" is skipped (byte {})", source,
                                 entry.offset_debug());
            continue;
        }
        XMLLocalizedStringNode node;
        node.id = id.value();
        for (pugi::xml_node language : entry.children()) {
            // Loose text between the language elements is also a child node, and it has no element
            // name to match.
            if (language.type() != pugi::node_element) continue;
            std::string* text = node.Text(language.name());
            // Unknown names are skipped; a repeated language keeps its first text.
            if (!text || entry.child(language.name()) != language) continue;
            *text = language.text().get();
        }
        // Entries with the same id are all kept, in document order.
        container.xmlLocalizedStringNodes.push_back(std::move(node));
    }
    return container;
}

}  // namespace game

/*
 * Loads an XML resource into a tree of elements that own their text, with pugixml doing the
 * parsing. Places are worked out from addresses: the reader notes where the lines end, then
 * searches for the position of a name among them. Malformed files, stray text and repeated
 * attributes end in a `ResourceError`.
 */
#include "engine/assets/xml.h"

#include <fmt/core.h>

#include <algorithm>
#include <pugixml.hpp>

#include "engine/assets/resources.h"

namespace mirvo {
namespace {

/// Parses in place, so that the address of a name tells its line.
class XmlReader {
 public:
  XmlReader(std::string file, std::string text) : file_(std::move(file)), text_(std::move(text)) {
    // Done before parsing, which writes into the buffer. The pointers come out in ascending order,
    // as the search in `PlaceOf` needs, and stay valid only while `text_` is neither changed nor
    // moved.
    for (std::size_t at = text_.find('\n'); at != std::string::npos; at = text_.find('\n', at + 1)) {
      lineEnds_.push_back(text_.data() + at);
    }
  }

  XmlElement ReadRoot() {
    pugi::xml_document document;
    // Naming the encoding keeps pugixml from converting the text into another buffer, whose
    // addresses would mean nothing to `PlaceOf`.
    const pugi::xml_parse_result result =
        document.load_buffer_inplace(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) PlaceOf(text_.data() + result.offset).Fail(result.description());
    const pugi::xml_node root = document.document_element();
    if (root.next_sibling()) PlaceOf(root.name()).Fail("the file has more than one root element");
    return Read(root);
  }

 private:
  SourcePlace PlaceOf(const char* character) const {
    return {file_, static_cast<int>(std::ranges::lower_bound(lineEnds_, character) - lineEnds_.begin()) + 1};
  }

  XmlElement Read(pugi::xml_node node) const {
    XmlElement element{.tag = node.name(), .place = PlaceOf(node.name())};
    for (const pugi::xml_attribute attribute : node.attributes()) {
      SourcePlace place = PlaceOf(attribute.name());
      // pugixml accepts repeated attributes. Only the earlier ones are in `element` by now, so a
      // match is a repeat.
      if (element.Find(attribute.name())) place.Fail(fmt::format("\"{}\" is given twice", attribute.name()));
      element.attributes.push_back({attribute.name(), attribute.value(), std::move(place)});
    }
    for (const pugi::xml_node child : node.children()) {
      // The default options drop comments and blank text, so what is left besides elements is real
      // text or CDATA.
      if (child.type() != pugi::node_element) PlaceOf(child.value()).Fail("text belongs in an attribute");
      element.children.push_back(Read(child));
    }
    return element;
  }

  std::string file_;
  std::string text_;
  std::vector<const char*> lineEnds_;
};

}  // namespace

void SourcePlace::Fail(std::string_view message) const {
  std::string text = fmt::format("{}:{}: {}", file, line, message);
  // Goes from the innermost include outwards.
  for (const SourcePlace* outer = includedFrom.get(); outer; outer = outer->includedFrom.get()) {
    text += fmt::format(" (included from {}:{})", outer->file, outer->line);
  }
  throw ResourceError(text);
}

XmlElement XmlElement::Load(std::string_view path) {
  const std::string file = std::string(path) + ".xml";
  std::optional<std::string> text = Resources::ReadFile(file);
  if (!text) throw ResourceError("there is no resource " + file);
  return XmlReader(file, std::move(*text)).ReadRoot();
}

// The answer points into `attributes`, so it is good only until that list changes.
const XmlAttribute* XmlElement::Find(std::string_view name) const {
  const auto found = std::ranges::find(attributes, name, &XmlAttribute::name);
  return found == attributes.end() ? nullptr : &*found;
}

const XmlAttribute& XmlElement::Require(std::string_view name) const {
  const XmlAttribute* attribute = Find(name);
  if (!attribute) place.Fail(fmt::format("<{}> needs the attribute \"{}\"", tag, name));
  return *attribute;
}

void XmlElement::AllowOnly(std::string_view names) const {
  const std::vector<std::string_view> allowed = Words(names);
  for (const XmlAttribute& attribute : attributes) {
    if (std::ranges::count(allowed, attribute.name) > 0) continue;
    attribute.place.Fail(fmt::format("<{}> has no attribute \"{}\"", tag, attribute.name));
  }
}

}  // namespace mirvo

// XML resources as plain trees in which everything knows its file and line, so that whoever reads one can say where a
// mistake is. Include this from source files only.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/schema.h"

namespace mirvo {

/// A mistake in a resource. The message begins with "file:line: ".
class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SourcePlace {
  std::string file;
  int line = 0;
  /// The place that brought this file in, if any.
  std::shared_ptr<const SourcePlace> includedFrom;

  [[noreturn]] void Fail(std::string_view message) const;

  /// Makes a call, and reports whatever it throws as a mistake at this place, in `subject`.
  template <class F>
  void Blame(std::string_view subject, F&& call) const {
    try {
      call();
    } catch (const std::exception& error) {
      Fail(std::string(subject) + ": " + error.what());
    }
  }
};

struct XmlAttribute {
  std::string name;
  std::string value;
  SourcePlace place;

  /// Parses the value as a template would for a field of this type.
  template <class T>
  void Read(T& field) const {
    place.Blame(name, [&] { ParseField(value, field); });
  }
};

struct XmlElement {
  std::string tag;
  std::vector<XmlAttribute> attributes;
  std::vector<XmlElement> children;
  SourcePlace place;

  /// The root of the resource `path` + ".xml". Throws when it is missing or malformed.
  static XmlElement Load(std::string_view path);

  const XmlAttribute* Find(std::string_view name) const;
  const XmlAttribute& Require(std::string_view name) const;
  /// Fails on any attribute that is not among `names`, which are separated by blanks.
  void AllowOnly(std::string_view names) const;

  /// Leaves `field` as it is when there is no such attribute.
  template <class T>
  void Read(std::string_view name, T& field) const {
    if (const XmlAttribute* attribute = Find(name)) attribute->Read(field);
  }
};

}  // namespace mirvo

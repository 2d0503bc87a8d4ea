/*
 * Converts between UTF-8 and code points with utf8proc, replacing what cannot be decoded instead
 * of failing.
 */
#include "engine/text/utf8.h"

#include <utf8proc.h>

namespace mirvo {

std::u32string DecodeUtf8(std::string_view text) {
  constexpr char32_t kReplacement = 0xfffd;
  std::u32string codes;
  while (!text.empty()) {
    utf8proc_int32_t code = 0;
    const auto length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &code);
    codes += length > 0 ? static_cast<char32_t>(code) : kReplacement;
    // After an error only one byte is skipped, so decoding picks up again at the next valid
    // sequence.
    text.remove_prefix(length > 0 ? length : 1);
  }
  return codes;
}

std::string EncodeUtf8(std::u32string_view codes) {
  std::string text;
  for (const char32_t code : codes) {
    // UTF-8 needs at most four bytes for a code point.
    utf8proc_uint8_t bytes[4];
    text.append(bytes, bytes + utf8proc_encode_char(static_cast<utf8proc_int32_t>(code), bytes));
  }
  return text;
}

}  // namespace mirvo

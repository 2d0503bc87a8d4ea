// Between UTF-8, in which all texts are kept, and the code points that are set and edited.
#pragma once

#include <string>
#include <string_view>

namespace mirvo {

/// Each byte that is no part of a valid sequence becomes the replacement character.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codes);

}  // namespace mirvo

// Decoders that write into a caller's buffer, so that the line splitter can decode
// many short lines without a temporary string each. Internal to src/text.
#pragma once
#include <cstddef>
#include <string_view>

namespace korvane::text {

// Both write at most bytes.size() code units to out and return how many they wrote.
std::size_t decodeGbkInto(std::string_view bytes, char16_t* out);
std::size_t decodeUtf8Into(std::string_view bytes, char16_t* out);

}  // namespace korvane::text

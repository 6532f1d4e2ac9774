// Decoders that write into a caller's buffer, so that the line splitter can decode
// many short lines without a temporary string each. Internal to src/text.
#pragma once
#include <cstddef>
#include <string_view>

namespace korvane::text {

// Both write at most bytes.size() code units to out and return how many they wrote.
std::size_t decodeGbkInto(std::string_view bytes, char16_t* out);
std::size_t decodeUtf8Into(std::string_view bytes, char16_t* out);

// One line: decodes up to the first LF byte, which is consumed but not written (an LF
// byte is never part of a multi-byte sequence in either encoding). Writes at most
// bytes.size() code units.
struct LineDecode {
  std::size_t consumed;  // bytes read, the LF included
  std::size_t written;   // code units written
  bool endedByLf;
};
LineDecode decodeGbkLineInto(std::string_view bytes, char16_t* out);
LineDecode decodeUtf8LineInto(std::string_view bytes, char16_t* out);

}  // namespace korvane::text

#include "text/lines.h"

#include <algorithm>
#include <cstring>

#include "text/decode_into.h"

namespace korvane::text {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Lines up to this many bytes are decoded on the stack and copied once into a string of
// exactly their size (short strings then need no heap block at all).
constexpr std::size_t kStackLine = 256;

using DecodeInto = std::size_t (*)(std::string_view, char16_t*);

std::u16string decodeLine(std::string_view bytes, DecodeInto decode) {
  if (bytes.size() <= kStackLine) {
    char16_t buffer[kStackLine];
    return std::u16string(buffer, decode(bytes, buffer));
  }
  std::u16string line(bytes.size(), u'\0');
  line.resize(decode(bytes, line.data()));
  if (line.size() < line.capacity() / 2) {
    line.shrink_to_fit();
  }
  return line;
}

}  // namespace

std::vector<std::u16string> decodeLines(std::string_view bytes, std::size_t maxLines) {
  DecodeInto decode = decodeGbkInto;
  if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    bytes.remove_prefix(kUtf8Bom.size());
    decode = decodeUtf8Into;
  }
  std::vector<std::u16string> lines;
  if (bytes.empty() || maxLines == 0) {
    return lines;
  }
  const std::size_t ends =
      static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  lines.reserve(std::min(maxLines, ends + 1));

  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end && lines.size() < maxLines) {
    const auto* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* lineEnd = nl != nullptr ? nl : end;
    const char* next = nl != nullptr ? nl + 1 : end;
    if (nl != nullptr && lineEnd > p && lineEnd[-1] == '\r') {
      --lineEnd;  // CR LF; a CR without LF stays part of the line
    }
    lines.push_back(decodeLine(std::string_view(p, static_cast<std::size_t>(lineEnd - p)), decode));
    p = next;
  }
  return lines;
}

}  // namespace korvane::text

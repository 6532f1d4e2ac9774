#include "text/gbk.h"

#include "text/decode_into.h"
#include "text/gbk_table.h"

namespace korvane::text {

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr unsigned char kEuroByte = 0x80;
constexpr char16_t kEuro = 0x20AC;

template <bool kStopAtLf>
LineDecode decode(std::string_view bytes, char16_t* out) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* p = begin;
  const auto* const end = p + bytes.size();
  char16_t* o = out;
  while (p < end) {
    const unsigned char b = *p;
    if (b < 0x80) {
      if (kStopAtLf && b == '\n') {
        return {static_cast<std::size_t>(p + 1 - begin), static_cast<std::size_t>(o - out), true};
      }
      *o++ = b;
      ++p;
      continue;
    }
    if (b == kEuroByte || b == 0xFF) {
      *o++ = b == kEuroByte ? kEuro : kReplacement;
      ++p;
      continue;
    }
    // b is a lead byte.
    if (p + 1 == end) {
      *o++ = kReplacement;
      ++p;
      continue;
    }
    const unsigned char trail = p[1];
    if (trail < 0x80) {
      // An ASCII byte never belongs to a broken pair: it is read again on its own, so
      // a damaged character cannot swallow a letter, a digit or a line end.
      const std::uint16_t c = gbk_table::decodePair(b, trail);
      if (c != 0) {
        *o++ = c;
        p += 2;
      } else {
        *o++ = kReplacement;
        ++p;
      }
      continue;
    }
    const std::uint16_t c = gbk_table::decodePair(b, trail);
    *o++ = c != 0 ? c : kReplacement;
    p += 2;
  }
  return {bytes.size(), static_cast<std::size_t>(o - out), false};
}

}  // namespace

std::size_t decodeGbkInto(std::string_view bytes, char16_t* out) {
  return decode<false>(bytes, out).written;
}

LineDecode decodeGbkLineInto(std::string_view bytes, char16_t* out) {
  return decode<true>(bytes, out);
}

std::u16string decodeGbk(std::string_view bytes) {
  std::u16string out(bytes.size(), u'\0');
  out.resize(decodeGbkInto(bytes, out.data()));
  return out;
}

std::string encodeGbk(std::u16string_view text, bool* ok) {
  std::string out(text.size() * 2, '\0');
  char* o = out.data();
  bool all = true;
  for (const char16_t c : text) {
    if (c < 0x80) {
      *o++ = static_cast<char>(c);
      continue;
    }
    const std::uint16_t code = gbk_table::codeOf(c);
    if (code == 0) {
      *o++ = '?';
      all = false;
    } else if (code < 0x100) {
      *o++ = static_cast<char>(code);
    } else {
      *o++ = static_cast<char>(code >> 8);
      *o++ = static_cast<char>(code & 0xFF);
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  if (ok != nullptr) {
    *ok = all;
  }
  return out;
}

bool hasDoubleByteCode(char16_t c) { return c >= 0x80 && gbk_table::codeOf(c) >= 0x100; }

std::int16_t ansiCode(char16_t c) {
  if (c < 0x80) {
    return static_cast<std::int16_t>(c);
  }
  const std::uint16_t code = gbk_table::codeOf(c);
  if (code == 0) {
    return '?';
  }
  // Two's complement wrap: a lead byte >= 0x81 makes the value negative.
  return static_cast<std::int16_t>(code >= 0x8000 ? static_cast<int>(code) - 0x10000
                                                   : static_cast<int>(code));
}

}  // namespace korvane::text

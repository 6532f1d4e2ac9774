// The GBK codec on arbitrary bytes: decoding never writes more code units than bytes,
// every character it gives back encodes and decodes to itself, and the double-byte test
// agrees with the signed code.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "text/gbk.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string decoded = text::decodeGbk(bytes);
  FUZZ_CHECK(decoded.size() <= bytes.size());

  bool ok = false;
  const std::string encoded = text::encodeGbk(decoded, &ok);
  if (ok) FUZZ_CHECK(text::decodeGbk(encoded) == decoded);
  for (const char16_t c : decoded) {
    FUZZ_CHECK(text::hasDoubleByteCode(c) == (text::ansiCode(c) < 0));
  }

  // The encoder on any UTF-16 (lone surrogates included): one '?' per character it lacks.
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  bool allCoded = false;
  const std::string raw = text::encodeGbk(units, &allCoded);
  FUZZ_CHECK(raw.size() <= 2 * units.size());
  if (allCoded) FUZZ_CHECK(text::decodeGbk(raw) == units);
  return 0;
}

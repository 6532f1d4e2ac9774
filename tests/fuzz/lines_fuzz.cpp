// The line splitter on arbitrary bytes (GBK, or UTF-8 after a byte-order mark): no line
// holds a line feed, and a limit on the number of lines gives a prefix of the full result.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "text/lines.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the limit, as the readers use 1, 121 or none.
  const std::size_t limits[] = {0, 1, 2, 121, static_cast<std::size_t>(-1)};
  const std::size_t limit = limits[data[0] % 5];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::vector<std::u16string> all = text::decodeLines(bytes);
  std::size_t units = 0;
  for (const auto& line : all) {
    FUZZ_CHECK(line.find(u'\n') == std::u16string::npos);
    units += line.size();
  }
  FUZZ_CHECK(units <= bytes.size());
  const std::size_t ends = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  FUZZ_CHECK(all.size() == ends || all.size() == ends + 1);

  const std::vector<std::u16string> some = text::decodeLines(bytes, limit);
  FUZZ_CHECK(some.size() == std::min(limit, all.size()));
  FUZZ_CHECK(std::equal(some.begin(), some.end(), all.begin()));
  return 0;
}

#include "modules/mch_conversion.h"

#include "modules/conversion_table_data.h"

namespace korvane::Mch {

void buildConversionTable(std::vector<std::u16string>& table) {
  if (table.size() < kConversionRows.size()) table.resize(kConversionRows.size());
  for (size_t row = 0; row < kConversionRows.size(); ++row) {
    table[row] = std::u16string(kConversionRows[row]);
  }
}

}  // namespace korvane::Mch

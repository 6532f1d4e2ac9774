// The load of each form: refuse a second copy, read the sixteen table files into this
// form's own state, build the conversion table, place and show (panel only), make it
// topmost, show the start-up characters and colour the first board's bands.
#include <cmath>

#include "forms/form.h"
#include "forms/process.h"
#include "modules/mch_bands.h"
#include "modules/mch_conversion.h"
#include "modules/mch_table_files.h"
#include "modules/modf2.h"
#include "text/utf8.h"

namespace korvane::forms {
namespace {

constexpr char16_t kProgramTitle[] = u"Korvane";
constexpr char16_t kAlreadyRunning[] = u"程序已经运行，不能再次装载。";
constexpr int kTableFailureStatus = 2;
constexpr int kAlreadyRunningStatus = 1;

}  // namespace

bool Form::load() {
  auto& p = platform();
  // 1. one running copy only
  if (!p.acquireSingleInstance()) {
    p.messageBox(kAlreadyRunning, kProgramTitle);
    process_.end(kAlreadyRunningStatus);
    return false;
  }
  // 2.-3. initial values
  state_ = FormState{};
  state_.desktopWindow = p.desktopWindow();
  state_.traditionalOutput = false;

  const auto& dir = process_.dataDir();
  auto fail = [&](const Mch::TableFileError& e) {
    const std::string where = (dir / e.file).string();
    p.messageBox(text::fromUtf8("无法读取字表文件 " + where + "：" + e.reason), kProgramTitle);
    process_.end(kTableFailureStatus);
    return false;
  };
  // 4.
  if (auto e = Mch::ensureTableFiles(dir)) return fail(*e);
  // 5. the twelve board files
  static constexpr const char* kBoardLetters = "abcd";
  for (int board = 0; board < 4; ++board) {
    BoardTable* tables[3] = {&state_.boardTitles[board], &state_.boardCandidates[board],
                             &state_.boardCaptions[board]};
    for (int digit = 1; digit <= 3; ++digit) {
      const std::string name = std::string(1, kBoardLetters[board]) + std::to_string(digit) + ".txt";
      if (auto e = Mch::readBoard(dir, name.c_str(), *tables[digit - 1])) return fail(*e);
    }
  }
  // 6.-7.
  if (auto e = Mch::readSingleLine(dir, "e.txt", state_.symbolLine)) return fail(*e);
  if (auto e = Mch::readSingleLine(dir, "G.txt", state_.startupLine)) return fail(*e);
  // 8. the pinyin level I captions
  com2ss(0);
  // 9.-10.
  if (auto e = Mch::readPhrases(dir, state_)) return fail(*e);
  if (auto e = Mch::readHints(dir, state_)) return fail(*e);
  Mch::indexTables(state_);
  // 11.
  Mch::buildConversionTable(state_.conversionTable);
  // 12.-13. the panel only: near the bottom of the screen, then visible
  if (!isPad()) {
    const platform::Rect screen = p.windowRect(state_.desktopWindow);
    const double w = screen.right;
    const double h = screen.bottom;
    move(1950 + 15 * (w - 800) * 0.5, 5350 + 15 * (h - 600));
    show();
  }
  // 14.
  Modf2::setTopmost(*this, 1);
  // 15. start-up candidates
  for (int i = 0; i < 24; ++i) {
    Command1(i).caption = static_cast<size_t>(i) < state_.startupLine.size()
                              ? std::u16string(1, state_.startupLine[static_cast<size_t>(i)])
                              : std::u16string();
  }
  // 16. the bands of the pinyin level I board
  Mch::colourIndexBands(*this, Mch::kBoardBands[0]);
  p.startTimer(id_, 150);
  return true;
}

}  // namespace korvane::forms

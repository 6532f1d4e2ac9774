#include "modules/modf2.h"

#include "forms/form.h"
#include "modules/mch_output.h"

namespace korvane::Modf2 {

void fillCandidates(const std::u16string& text, forms::Form& form) {
  for (int k = 0; k < 42; ++k) {
    form.Command1(k).caption =
        static_cast<size_t>(k) < text.size() ? std::u16string(1, text[static_cast<size_t>(k)])
                                             : std::u16string();
  }
}

void fillCandidatesAmp(const std::u16string& text, std::int16_t position, forms::Form& form) {
  fillCandidates(text, form);
  if (position >= 0 && position < 42) form.Command1(position).caption = u"&&";
}

void setTopmost(forms::Form& form, std::int16_t onTop) {
  form.platform().setTopmost(form.hwnd(), onTop != 0);
}

void startWindowDrag(forms::Form& form) { form.platform().startWindowDrag(form.id()); }

void sendArrowKey(forms::Form& form, std::int16_t index) {
  static constexpr const char16_t* kArrows[] = {u"{left}", u"{RIGHT}", u"{UP}", u"{DOWN}"};
  if (index < 0 || index > 3) return;
  Mch::injectKeys(form.platform(), kArrows[index]);
}

}  // namespace korvane::Modf2

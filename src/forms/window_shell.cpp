// The window shell: background move and press (drag, hand the foreground back), the
// title's capture, minimise to the tray, the tray toggle, and close.
#include "forms/form.h"
#include "forms/process.h"
#include "modules/mch_output.h"
#include "modules/modf2.h"

namespace korvane::forms {

void Form::backgroundMouseMove() {
  Mch::captureTarget(*this);
  setPointer(platform::PointerShape::SizeAll);
}

void Form::backgroundMouseDown(int button) {
  auto& s = state_;
  s.savedTarget = s.targetWindow;
  if (button == 1) Modf2::startWindowDrag(*this);
  if (process_.ended()) return;
  s.targetWindow = s.savedTarget;
  platform().setForegroundWindow(s.targetWindow);
}

void Form::titleMouseMove() {
  auto& s = state_;
  if (!isPad()) {
    Mch::captureTarget(*this);
    return;
  }
  s.savedTarget = s.targetWindow;
  Mch::captureTarget(*this);
  s.targetWindow = s.savedTarget;
}

void Form::minimiseClick() {
  Mch::busyDelay(process_, 0.015f);
  if (process_.ended()) return;
  state_.inTray = true;
  platform().setTrayIcon(id_, true, u"Korvane");
  // Without a notification area nothing could show the form again: it stays visible.
  if (platform().trayAvailable()) hide();
}

void Form::trayNotify(int buttonCode) {
  if (process_.ended() || buttonCode != 1) return;
  if (!state_.trayShown) {
    show();
    state_.trayShown = true;
  } else {
    hide();
    state_.trayShown = false;
  }
}

void Form::closeClick() { process_.end(0); }


}  // namespace korvane::forms

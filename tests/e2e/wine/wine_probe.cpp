// A small Windows console tool for the end-to-end test: reads what the test cannot see
// from the X side (an edit control's text, a window's rectangle, the foreground window)
// and pokes a form where no X event can (the tray icon's notification).
//   wine_probe text CLASS            text of the window's EDIT child, UTF-8
//   wine_probe settext CLASS TEXT    replaces that text (TEXT in UTF-8)
//   wine_probe rect CLASS            "left top right bottom" in screen pixels
//   wine_probe visible CLASS         1 or 0
//   wine_probe foreground            class name of the foreground window
//   wine_probe clipboard             clipboard text, UTF-8
//   wine_probe tray CLASS            the tray icon's left-button notification
//   wine_probe close CLASS           asks the window to close (WM_CLOSE)
// Exit status 0 on success, 2 when the window is missing, 1 on bad use.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string utf8(const std::wstring& w) {
  if (w.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

std::wstring wide(const char* s) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s, -1, out.data(), n);
  out.resize(std::wcslen(out.c_str()));
  return out;
}

HWND topLevel(const char* cls) { return FindWindowW(wide(cls).c_str(), nullptr); }

HWND editOf(HWND top) {
  HWND edit = FindWindowExW(top, nullptr, L"Edit", nullptr);
  return edit ? edit : top;
}

std::wstring windowText(HWND h) {
  const LRESULT n = SendMessageW(h, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  SendMessageW(h, WM_GETTEXT, static_cast<WPARAM>(n + 1), reinterpret_cast<LPARAM>(text.data()));
  text.resize(std::wcslen(text.c_str()));
  return text;
}

int print(const std::string& s) {
  std::fwrite(s.data(), 1, s.size(), stdout);
  std::fputc('\n', stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);  // "\n", not "\r\n"
  if (argc < 2) return 1;
  const std::string cmd = argv[1];
  if (cmd == "foreground") {
    wchar_t name[256] = L"";
    if (HWND f = GetForegroundWindow()) GetClassNameW(f, name, 256);
    return print(utf8(name));
  }
  if (cmd == "clipboard") {
    std::wstring text;
    for (int i = 0; i < 50 && !OpenClipboard(nullptr); ++i) Sleep(20);
    if (HANDLE d = GetClipboardData(CF_UNICODETEXT)) {
      if (auto* p = static_cast<const wchar_t*>(GlobalLock(d))) {
        text = p;
        GlobalUnlock(d);
      }
    }
    CloseClipboard();
    return print(utf8(text));
  }
  if (argc < 3) return 1;
  HWND w = topLevel(argv[2]);
  if (!w) return 2;
  if (cmd == "text") return print(utf8(windowText(editOf(w))));
  if (cmd == "settext" && argc >= 4) {
    SendMessageW(editOf(w), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide(argv[3]).c_str()));
    return 0;
  }
  if (cmd == "rect") {
    RECT r;
    GetWindowRect(w, &r);
    std::printf("%ld %ld %ld %ld\n", static_cast<long>(r.left), static_cast<long>(r.top),
                static_cast<long>(r.right), static_cast<long>(r.bottom));
    return 0;
  }
  if (cmd == "visible") return print(IsWindowVisible(w) ? "1" : "0");
  if (cmd == "tray") {
    PostMessageW(w, WM_APP + 1, 1, WM_LBUTTONUP);
    return 0;
  }
  if (cmd == "close") {
    PostMessageW(w, WM_CLOSE, 0, 0);
    return 0;
  }
  return 1;
}

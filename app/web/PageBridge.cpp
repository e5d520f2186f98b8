// The calls into index.html's `jetroadPage` object. A page without one (a test harness of its
// own) still runs the game: each call checks that the page offers it.
#include "app/web/PageBridge.h"

#include <emscripten.h>

#include <cstdlib>

namespace jr {

namespace {

// clang-format off
EM_JS(void, jsTextInput, (int on), {
  if (globalThis.jetroadPage && jetroadPage.textInput) jetroadPage.textInput(!!on);
});
EM_JS(char*, jsTakeText, (), {
  const text = globalThis.jetroadPage && jetroadPage.takeText ? jetroadPage.takeText() : "";
  if (!text) return 0;
  const bytes = lengthBytesUTF8(text) + 1;
  const at = _malloc(bytes);
  stringToUTF8(text, at, bytes);
  return at;
});
EM_JS(void, jsOpenUrl, (const char* url), {
  if (globalThis.jetroadPage && jetroadPage.openUrl) jetroadPage.openUrl(UTF8ToString(url));
});
EM_JS(void, jsEngineFrame, (double seconds), {
  if (globalThis.jetroadPage && jetroadPage.engineFrame) jetroadPage.engineFrame(seconds);
});
EM_JS(void, jsFirstFrame, (), {
  if (globalThis.jetroadPage && jetroadPage.firstFrame) jetroadPage.firstFrame();
});
// clang-format on

}  // namespace

void pageTextInput(bool on) { jsTextInput(on ? 1 : 0); }

std::vector<std::string> takePageText() {
  char* text = jsTakeText();
  if (!text) return {};
  std::vector<std::string> typed{std::string(text)};
  std::free(text);
  return typed;
}

void pageOpenUrl(const std::string& url) { jsOpenUrl(url.c_str()); }
void pageEngineFrame(double seconds) { jsEngineFrame(seconds); }
void pageFirstFrame() { jsFirstFrame(); }

}  // namespace jr

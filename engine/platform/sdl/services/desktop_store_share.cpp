/*
 * Opens links in the browser and shares text through the clipboard. A link is first rewritten to
 * its web form, then checked, then passed to the opener, and each refusal ends in a log line.
 * Opener and clipboard are function objects, with SDL versions standing in when the caller gives
 * none.
 */
#include "engine/platform/sdl/services/desktop_store_share.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/toast.h"

namespace engine {

namespace {

constexpr const char* kMarketDetails = "market://details?id=";
constexpr const char* kStoreWebDetails = "https://play.google.com/store/apps/details?id=";

bool SdlOpenUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

bool SdlCopy(const std::string& text) {
  // The clipboard needs the video subsystem (a window); without one the copy is refused.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace

// An empty std::function tests as false, which is how an omitted argument selects the SDL version.
DesktopStoreShare::DesktopStoreShare(Engine& engine, OpenUrlFn openUrl, CopyFn copy)
    : m_Engine(engine),
      m_OpenUrl(openUrl ? std::move(openUrl) : OpenUrlFn(SdlOpenUrl)),
      m_Copy(copy ? std::move(copy) : CopyFn(SdlCopy)) {}

bool DesktopStoreShare::IsAppInstalled(const std::string&) { return false; }

void DesktopStoreShare::OpenInStoreApp(const std::string&, const std::string& url) { OpenUrl(url); }

// rfind with position 0 matches only at the start, so this is a prefix test. Whatever follows
// "id=" is carried over unchanged, further parameters included.
std::string DesktopStoreShare::WebAddress(const std::string& url) {
  if (url.rfind(kMarketDetails, 0) == 0)
    return kStoreWebDetails + url.substr(std::string(kMarketDetails).size());
  return url;
}

std::string DesktopStoreShare::CheckUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)
    return "only http(s) addresses are opened";
  // The unsigned type matters: as signed chars, UTF-8 bytes from 0x80 up would be negative and be
  // refused as control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return "the address holds a space or control character";
  return "";
}

void DesktopStoreShare::OpenUrl(const std::string& url) {
  // The rewrite must precede the check, because CheckUrl refuses the market scheme.
  std::string web = WebAddress(url);
  if (std::string why = CheckUrl(web); !why.empty())
    return Log::Error("not opening \"" + web + "\": " + why);
  if (!m_OpenUrl(web)) return Log::Error("the browser could not be started for " + web);
  Log::Info("opened " + web + " in the browser");
}

bool DesktopStoreShare::ShareText(const std::string& subject, const std::string& text,
                                  const std::string&) {
  // Subject and text go out as one string, the subject on its own line; the chooser title has no
  // use here.
  if (!m_Copy(subject + "\n" + text)) {
    Log::Error("share: the text could not be put on the clipboard");
    return false;
  }
  Log::Info("share: the text is on the clipboard");
  // The toast is optional: once the text is copied, the share has succeeded with or without it.
  if (auto* toast = m_Engine.GetSystem<Toast>())
    toast->Show("Copied to the clipboard - paste it to share");
  return true;
}

}  // namespace engine

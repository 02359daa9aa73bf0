/*
 * Fetches bytes from file paths, archive entries and HTTP addresses and hands them to callbacks.
 * Send reads local sources at once and parks HTTP requests as waiting; Poll, run by BeginFrame,
 * starts those, lets libcurl advance and delivers whatever has finished. A Transfer holds the
 * libcurl handle and reply of one request and rebuilds itself when a redirect is accepted.
 * FetchNow blocks instead and uses neither the pending list nor the shared multi handle.
 */
#include "engine/platform/web_request.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <mutex>

#include "engine/core/log.h"
#include "engine/platform/curl_library.h"
#include "engine/platform/redirect_policy.h"
#include "engine/platform/zip_archive.h"

namespace engine {

namespace {
enum class Kind { File, ZipEntry, Http, Invalid };

struct Address {
  Address(Kind k, std::string t, std::string e = "")
      : kind(k), target(std::move(t)), entry(std::move(e)) {}
  Kind kind;
  std::string target;  // the path for files and archives, the URL for HTTP, the reason when invalid
  std::string entry;   // inside the archive
};

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

// Sorts an address by its prefix; text without a scheme is taken as a file path. For Invalid, the
// target carries the error message that callers report.
Address Classify(const std::string& url) {
  if (url.empty()) return {Kind::Invalid, "empty address"};
  if (StartsWith(url, "http://") || StartsWith(url, "https://")) return {Kind::Http, url};
  if (StartsWith(url, "file://")) {
    std::string path = url.substr(7);
    if (StartsWith(path, "localhost/")) path = path.substr(9);
    if (path.empty() || path.front() != '/')
      return {Kind::Invalid, "file address without an absolute path: " + url};
    return {Kind::File, path};
  }
  if (StartsWith(url, "jar:file://")) {
    size_t bang = url.find("!/");
    Address archive = Classify(url.substr(4, bang == std::string::npos ? bang : bang - 4));
    if (bang == std::string::npos || archive.kind != Kind::File || bang + 2 == url.size())
      return {Kind::Invalid, "malformed archive address: " + url};
    return {Kind::ZipEntry, archive.target, url.substr(bang + 2)};
  }
  if (url.find("://") != std::string::npos || StartsWith(url, "jar:"))
    return {Kind::Invalid, "unsupported address scheme: " + url};
  return {Kind::File, url};
}

// Control bytes (NUL, CR, LF…) would cut or split the request line or a header.
bool HasControl(const std::string& text, bool allowTab = false) {
  return std::any_of(text.begin(), text.end(), [allowTab](char c) {
    // Where char is signed, bytes of UTF-8 text are negative and would count as below 0x20 without
    // this cast.
    unsigned char u = static_cast<unsigned char>(c);
    return (u < 0x20 && !(allowTab && c == '\t')) || u == 0x7f;
  });
}

// Outside input must not be able to add header lines or pick another method.
std::string CheckSpec(const WebRequestSpec& spec) {
  // The comparison is case-sensitive, so "get" is refused.
  if (spec.method != "GET" && spec.method != "POST") return "unsupported method: " + spec.method;
  if (HasControl(spec.url)) return "control character in the address";
  // A colon or space in a name would move the border between name and value. Values may contain
  // tabs, names may not.
  for (const auto& [name, value] : spec.headers)
    if (name.empty() || HasControl(name) || HasControl(value, true) ||
        name.find_first_of(": ") != std::string::npos)
      return "malformed header: " + name;
  return "";
}

long Millis(double seconds, double fallback) {
  // NaN and infinity take the fallback as well, since converting them to long is undefined.
  if (!std::isfinite(seconds) || seconds <= 0) seconds = fallback;  // 0 would mean "no limit"
  // Capped at one day, 86400000 ms, which fits even a 32-bit long.
  return static_cast<long>(std::min(seconds, 24.0 * 3600) * 1000);
}

// Leaves the status untouched, as there is no HTTP reply; success or failure shows in `error`.
WebResponse ReadFileResponse(const Address& address, std::uint64_t maxBytes) {
  WebResponse response;
  FileResult<Bytes> read = address.kind == Kind::ZipEntry
                               ? ZipArchive::ReadEntry(address.target, address.entry, maxBytes)
                               : FileSystem::ReadBytes(address.target, maxBytes);
  response.bytes = std::move(read.value);
  response.error = std::move(read.error);
  return response;
}

// Other 3xx codes, such as 304, are delivered as ordinary replies.
bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}
constexpr int kMaxRedirects = 5;
}  // namespace

// libcurl keeps pointers to this object and its error buffer, so it must stay at one address while
// `easy` exists. Pending transfers are therefore held by unique_ptr.
struct WebRequest::Transfer {
  Callback done;
  const CurlLibrary* curl = nullptr;  // set once the transfer is configured
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  WebResponse response;
  WebRequestSpec spec;  // as sent last: redirects change the address, and may drop headers
  std::uint64_t maxBytes = 0;
  int redirectsLeft = kMaxRedirects;
  bool tooBig = false;
  bool finished = false;
  bool restarted = false;  // a redirect was accepted: the easy handle is new and must be added again
  bool waiting = false;    // for libcurl to be opened
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() { Release(); }

  // The handle goes before the header list it refers to. Clearing both pointers lets Configure
  // fill them again after a redirect and makes a second call harmless. A handle still in the multi
  // handle must be removed from it first.
  void Release() {
    if (easy) curl->easy_cleanup(easy);
    if (headers) curl->slist_free_all(headers);
    easy = nullptr;
    headers = nullptr;
  }

  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t n = size * count;
    // With a limit of 1000 and 900 bytes stored, a chunk of 200 is refused whole. This also covers
    // replies that announce no length, which CURLOPT_MAXFILESIZE_LARGE cannot judge in advance.
    if (t->response.bytes.size() + n > t->maxBytes) {
      t->tooBig = true;
      return 0;  // makes curl stop with a write error
    }
    t->response.bytes.insert(t->response.bytes.end(), data, data + n);
    return n;
  }

  // Prepares the easy handle; "" or why it could not be made.
  std::string Configure(const WebRequestSpec& request) {
    spec = request;
    std::string unavailable;
    curl = CurlLibrary::Get(&unavailable);
    if (!curl) return unavailable;
    easy = curl->easy_init();
    if (!easy) return "cannot create an HTTP transfer";
    maxBytes = spec.maxResponseBytes;
    curl->easy_setopt(easy, CURLOPT_URL, spec.url.c_str());
    // Keeps libcurl from using signals for timeouts, which would affect the whole process.
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The star matches every host, so proxy settings from the environment are not used.
    curl->easy_setopt(easy, CURLOPT_NOPROXY, "*");
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(spec.connectTimeoutSeconds, 10));
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(spec.totalTimeoutSeconds, 60));
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed by FollowRedirect, which applies the redirect rules; curl's own
    // following would carry the caller's headers to any host.
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl->easy_setopt(easy, CURLOPT_USERAGENT, "lumatoy");
    curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    if (spec.method == "POST") {
      curl->easy_setopt(easy, CURLOPT_POST, 1L);
      // The size has to be set before the body: CURLOPT_COPYPOSTFIELDS copies that many bytes, and
      // without it would stop at the first NUL.
      curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(spec.body.size()));
      curl->easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, spec.body.data());
    }
    for (const auto& [name, value] : spec.headers) {
      std::string line = value.empty() ? name + ";" : name + ": " + value;  // ";" sends it empty
      // On failure the list built so far is still valid and stays in `headers`, so Release can
      // free it.
      if (curl_slist* grown = curl->slist_append(headers, line.c_str()))
        headers = grown;
      else
        return "out of memory for headers";
    }
    if (headers) curl->easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    return "";
  }

  // Starts over at the address a redirect names, when the rules allow it; true when restarted.
  bool FollowRedirect() {
    char* location = nullptr;
    curl->easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
    // A redirect status without a target leaves no error, so Finish delivers that reply as it
    // came.
    if (!location) return false;
    // Counts down from 5 across the whole chain: the fifth redirect is still followed, the sixth
    // ends the request with an error.
    if (redirectsLeft-- <= 0) {
      response.error = "more than " + std::to_string(kMaxRedirects) + " redirects";
      return false;
    }
    RedirectDecision decision = DecideRedirect(spec.url, location);
    if (!decision.follow) {
      response.error = decision.refusal;
      return false;
    }
    // `location` belongs to the easy handle, so the address is copied here, before Release
    // destroys that handle.
    WebRequestSpec next = spec;
    next.url = location;
    if (!decision.keepHeaders) next.headers.clear();
    // As browsers do: 303 always, and 301/302 after a POST, continue with a GET.
    if (response.status == 303 || (next.method == "POST" && response.status != 307 && response.status != 308)) {
      next.method = "GET";
      next.body.clear();
    }
    Release();
    // The body of the redirect reply must not end up in front of the final one.
    response = WebResponse{};
    tooBig = false;
    errorText[0] = 0;
    if (std::string problem = Configure(next); !problem.empty()) {
      response.error = problem;
      return false;
    }
    restarted = true;
    return true;
  }

  // Takes the result of one run of the handle. Afterwards the transfer is either finished, with
  // `error` saying why it failed, or restarted at a new address with `finished` still false.
  void Finish(CURLcode code) {
    curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (code == CURLE_OK && !tooBig && IsRedirect(response.status)) {
      if (FollowRedirect()) return;
      // A refused or failed redirect already has its reason, which the checks below must not
      // replace.
      if (!response.error.empty()) {
        finished = true;
        return;
      }
    }
    // Checked first, because the refused chunk also makes libcurl report a write error, which
    // would hide the real cause.
    if (tooBig || code == CURLE_FILESIZE_EXCEEDED)
      response.error = "reply larger than " + std::to_string(maxBytes) + " bytes";
    else if (code != CURLE_OK)
      response.error = std::string(curl->easy_strerror(code)) +
                       (errorText[0] ? std::string(": ") + errorText : "");
    else if (response.status >= 400)
      response.error = "HTTP " + std::to_string(response.status);
    finished = true;
  }
};

WebRequest::WebRequest(int holdFrames) : m_HoldFrames(holdFrames) {}

// Requests still pending are dropped without calling their callbacks.
WebRequest::~WebRequest() {
  const CurlLibrary* curl = m_Multi ? CurlLibrary::Get() : nullptr;
  // libcurl wants easy handles taken out of the multi handle before they are cleaned up, and the
  // multi handle cleaned up last.
  for (auto& [id, transfer] : m_Pending)
    if (transfer->easy && curl) curl->multi_remove_handle(static_cast<CURLM*>(m_Multi), transfer->easy);
  m_Pending.clear();
  if (curl) curl->multi_cleanup(static_cast<CURLM*>(m_Multi));
}

void WebRequest::BeginFrame(Engine&) {
  // Counting down before polling means that with 3 held frames the third BeginFrame is the first
  // that may open libcurl.
  if (m_HoldFrames > 0) --m_HoldFrames;
  Poll();
}

// HTTP transfers asked for before libcurl is open wait for it; it is opened at the first poll
// after the frames held back, so its loading never delays the first frame.
void WebRequest::StartTransfer(Transfer& transfer, const WebRequestSpec& spec) {
  std::string problem = transfer.Configure(spec);
  if (problem.empty() && !m_Multi) {
    // Created with the first HTTP transfer and shared by the later ones.
    m_Multi = transfer.curl->multi_init();
    if (!m_Multi) problem = "the HTTP client is not available";
  }
  if (problem.empty() &&
      transfer.curl->multi_add_handle(static_cast<CURLM*>(m_Multi), transfer.easy) != CURLM_OK)
    problem = "cannot start the HTTP transfer";
  if (problem.empty()) return;
  // A failed start is treated as a finished request, so its callback gets the error in the same
  // Poll.
  transfer.response.error = problem;
  transfer.finished = true;
}

void WebRequest::StartWaitingTransfers() {
  if (m_HoldFrames > 0) return;
  for (auto& [id, transfer] : m_Pending) {
    if (!transfer->waiting) continue;
    transfer->waiting = false;
    StartTransfer(*transfer, transfer->spec);
  }
}

// The callback never runs inside Send, not even for local files or refused requests; it waits for
// a later step of Poll. Reading a file does block the caller, though.
WebRequest::Id WebRequest::Send(WebRequestSpec spec, Callback done) {
  Id id = m_NextId++;
  auto transfer = std::make_unique<Transfer>();
  transfer->done = std::move(done);
  Address address = Classify(spec.url);
  std::string problem = address.kind == Kind::Invalid ? address.target : CheckSpec(spec);
  if (problem.empty() && address.kind != Kind::Http) {
    transfer->response = ReadFileResponse(address, spec.maxResponseBytes);
    transfer->finished = true;
  } else if (problem.empty()) {
    transfer->spec = std::move(spec);
    transfer->waiting = true;  // started by the next poll that may open libcurl
  }
  if (!problem.empty()) {
    transfer->response.error = problem;
    transfer->finished = true;
  }
  m_Pending.emplace(id, std::move(transfer));
  return id;
}

WebRequest::Id WebRequest::Get(const std::string& url, Callback done) {
  WebRequestSpec spec;
  spec.url = url;
  return Send(std::move(spec), std::move(done));
}

WebRequest::Id WebRequest::Post(const std::string& url, std::string body,
                                std::vector<std::pair<std::string, std::string>> headers,
                                Callback done) {
  WebRequestSpec spec;
  spec.url = url;
  spec.method = "POST";
  spec.body = std::move(body);
  spec.headers = std::move(headers);
  return Send(std::move(spec), std::move(done));
}

// After a successful cancel the callback is not called. False means the id is unknown, already
// cancelled or already handed to its callback.
bool WebRequest::Cancel(Id id) {
  auto it = m_Pending.find(id);
  if (it == m_Pending.end()) return false;
  // The handle has to leave the multi handle before erasing the transfer cleans it up.
  if (it->second->easy && !it->second->finished)
    it->second->curl->multi_remove_handle(static_cast<CURLM*>(m_Multi), it->second->easy);
  m_Pending.erase(it);
  return true;
}

// Works byte by byte, so "a b&" becomes "a%20b%26" and the two UTF-8 bytes of "ü" become "%C3%BC".
std::string WebRequest::EscapeQueryValue(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += hex[u >> 4];
      out += hex[u & 15];
    }
  }
  return out;
}

float WebRequest::Progress(Id id) const {
  auto it = m_Pending.find(id);
  // An id that is no longer pending counts as complete, whether it was delivered or cancelled.
  if (it == m_Pending.end() || it->second->finished) return 1;
  if (!it->second->easy) return 0;  // waiting to start
  curl_off_t expected = -1;
  it->second->curl->easy_getinfo(it->second->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
  // Without an announced length libcurl reports -1, and the progress stays 0 until the request
  // finishes.
  if (expected <= 0) return 0;
  // With 300 of 1200 bytes received the result is 0.25.
  double share =
      static_cast<double>(it->second->response.bytes.size()) / static_cast<double>(expected);
  return static_cast<float>(std::min(share, 1.0));
}

void WebRequest::Poll() {
  if (m_Pending.empty()) return;
  StartWaitingTransfers();
  if (auto* multi = static_cast<CURLM*>(m_Multi)) {
    const CurlLibrary& curl = *CurlLibrary::Get();  // open: the handle was made by it
    int running = 0;
    curl.multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl.multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      for (auto& [id, transfer] : m_Pending)
        if (transfer->easy == message->easy_handle) {
          curl.multi_remove_handle(multi, transfer->easy);
          transfer->Finish(message->data.result);
          // Following a redirect replaced the easy handle, so the new one has to join the multi
          // handle. It advances with the next Poll, as multi_perform has already run in this one.
          if (transfer->restarted) {
            transfer->restarted = false;
            curl.multi_add_handle(multi, transfer->easy);
          }
          break;
        }
    }
  }
  // The ids are collected first because callbacks may call Send or Cancel, which change m_Pending
  // during the loop. Requests sent from a callback are delivered by a later Poll.
  std::vector<Id> finished;
  for (auto& [id, transfer] : m_Pending)
    if (transfer->finished) finished.push_back(id);
  for (Id id : finished) {
    auto it = m_Pending.find(id);
    if (it == m_Pending.end()) continue;  // cancelled by an earlier callback
    // Taken out before the callback runs, so the reply stays valid whatever the callback does to
    // the list.
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    m_Pending.erase(it);
    if (!transfer->done) continue;
    try {
      transfer->done(transfer->response);
    } catch (const std::exception& e) {
      // One faulty handler must not stop the frame or the other deliveries.
      Log::Error(std::string("WebRequest: a completion callback threw: ") + e.what());
    }
  }
}

// Runs the request to its end on the calling thread and does not wait for the held frames.
WebResponse WebRequest::FetchNow(const WebRequestSpec& spec) {
  Address address = Classify(spec.url);
  WebResponse failed;
  if (address.kind == Kind::Invalid) {
    failed.error = address.target;
    return failed;
  }
  if (std::string problem = CheckSpec(spec); !problem.empty()) {
    failed.error = problem;
    return failed;
  }
  if (address.kind != Kind::Http) return ReadFileResponse(address, spec.maxResponseBytes);
  Transfer transfer;
  if (std::string problem = transfer.Configure(spec); !problem.empty()) {
    failed.error = problem;
    return failed;
  }
  // Each round is one request. Finish asks for another by setting `restarted`, and the redirect
  // limit bounds the rounds.
  do {
    transfer.restarted = false;
    transfer.Finish(transfer.curl->easy_perform(transfer.easy));
  } while (transfer.restarted);
  // A member is not moved out implicitly on return, so the explicit move avoids copying the body.
  return std::move(transfer.response);
}

}  // namespace engine

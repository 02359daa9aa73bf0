/*
 * Loads the film library once and passes requests to open films on to it. The load runs either on
 * a background thread started by EndFrame or inside the first Open, whichever comes first, and
 * call_once makes the other wait for it. After that the entry point or the error text is fixed for
 * the rest of the run.
 */
#include "engine/platform/sdl/film_module_decoders.h"

#include <dlfcn.h>

#include <filesystem>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr const char* kModuleName = "liblumatoy_film.so";
constexpr int kLoadAfterFrames = 3;  // the first frame is drawn and shown by then
}  // namespace

FilmModuleDecoders::FilmModuleDecoders(std::vector<std::string> candidates)
    : m_Candidates(std::move(candidates)) {}

FilmModuleDecoders::~FilmModuleDecoders() {
  // Destroying a std::thread that is still joinable ends the program, and the thread uses this
  // object's members.
  if (m_Loader.joinable()) m_Loader.join();
}

std::vector<std::string> FilmModuleDecoders::DefaultCandidates() {
  std::vector<std::string> out;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) out.push_back((exe.parent_path() / kModuleName).string());
#ifdef LUMATOY_FILM_MODULE
  out.push_back(LUMATOY_FILM_MODULE);
#endif
  return out;
}

void FilmModuleDecoders::Load() {
  std::string errors;
  for (const std::string& path : m_Candidates) {
    if (!std::filesystem::exists(path)) continue;
    // Kept loaded for the rest of the run: decoders it made may still be alive at exit.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      errors += std::string(dlerror()) + "; ";
      continue;
    }
    if (auto open = reinterpret_cast<OpenFn>(dlsym(module, "lumatoy_film_open"))) {
      m_Open = open;
      return;
    }
    // A library without the entry does not end the search; the next candidate is still tried.
    errors += path + " has no film entry; ";
  }
  // Reached only when no candidate worked. The substr drops the final "; ".
  m_Error = "the film module (" + std::string(kModuleName) + ") cannot be loaded: " +
            (errors.empty() ? std::string("not found") : errors.substr(0, errors.size() - 2));
}

FilmModuleDecoders::OpenFn FilmModuleDecoders::Loaded() {
  std::call_once(m_Once, [this] {
    Load();
    // Set after Load, so whoever sees Ready return true finds the result already written.
    m_Done = true;
  });
  return m_Open;
}

void FilmModuleDecoders::EndFrame(Engine&) {
  // Equality, not at least, so the thread is started once, on the third call.
  if (++m_Frames == kLoadAfterFrames) m_Loader = std::thread([this] { Loaded(); });
}

std::unique_ptr<FilmDecoder> FilmModuleDecoders::Open(const std::string& path, std::string& error) {
  OpenFn open = Loaded();  // waits for a load already under way
  if (!open) {
    error = m_Error;
    return nullptr;
  }
  return std::unique_ptr<FilmDecoder>(open(path.c_str(), &error));
}

}  // namespace engine

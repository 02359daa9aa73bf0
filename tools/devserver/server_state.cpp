/*
 * Sets up the state the routes share and provides its helpers for tokens, time and hashes.
 */
#include "tools/devserver/server_state.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace lumatoy::devserver {
namespace {

// The high half of a byte comes first, so 0xa5 gives "a5".
std::string Hex(const unsigned char* bytes, size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 15]);
  }
  return out;
}

}  // namespace

ServerState::ServerState(DevServerConfig c) : config(std::move(c)), startedMs(NowMs()) {
  // SQLite creates the database file but not its folder, so this must come before the store. The
  // path is read from `config`, because `c` has been moved from.
  std::filesystem::create_directories(config.dataDir);
  store = std::make_unique<Store>(config.dataDir + "/devserver.sqlite");
}

std::string ServerState::NewToken() {
  unsigned char bytes[16];
  // Without secure random bytes no token is made at all, rather than one that can be guessed.
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no secure random bytes");
  return Hex(bytes, sizeof bytes);
}

int64_t ServerState::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string ServerState::Sha256Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // SHA-256 sets `size` to 32, so the result has 64 digits.
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
  return Hex(digest, size);
}

}  // namespace lumatoy::devserver

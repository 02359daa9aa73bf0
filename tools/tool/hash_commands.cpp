// md5, gzip and gunzip: the digests and compression the content and the protocol use, on the
// command line, so an author can check a version file entry or unpack a captured payload.

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/util/gzip_helper.h"
#include "foundation/util/util_tools.h"
#include "tools/tool/commands.h"

namespace lumatoy::tool {
namespace {

// Collects stdin until fread returns 0, which it does at the end of the input and on a read error
// alike; empty input gives an empty vector. A short read adds just the n bytes received.
std::vector<uint8_t> ReadStdin() {
  std::vector<uint8_t> data;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) data.insert(data.end(), chunk, chunk + n);
  return data;
}

// True only when every byte was accepted and the flush succeeded: fwrite may just fill a buffer,
// so a full disk can first show up in fflush. Empty data counts as written, since 0 == 0.
bool WriteStdout(const std::vector<uint8_t>& data) {
  return std::fwrite(data.data(), 1, data.size(), stdout) == data.size() && std::fflush(stdout) == 0;
}

void AddMd5(CLI::App& app) {
  auto* cmd = app.add_subcommand("md5", "MD5 of TEXT as 32 uppercase hex digits");
  // The parser fills this string after AddMd5 has returned; the callback's copy of the shared
  // pointer keeps it alive until then.
  auto text = std::make_shared<std::string>();
  cmd->add_option("TEXT", *text, "the text to digest (UTF-8)")->required();
  cmd->callback([text] {
    auto digest = UtilTools::Md5(*text);
    if (!digest) {
      std::cerr << "md5: the text is empty or only white space, so it has no digest\n";
      ExitCode() = 1;
      return;
    }
    std::cout << *digest << "\n";
  });
}

void AddGzip(CLI::App& app) {
  auto* cmd = app.add_subcommand("gzip", "compress stdin to stdout as one gzip stream");
  cmd->callback([] {
    try {
      // Thrown inside the try, so a failed write ends like a failed compression: a message on
      // stderr and exit code 1.
      if (!WriteStdout(GZipHelper::Compress(ReadStdin()))) throw GZipError("gzip: cannot write the output");
    } catch (const std::exception& e) {
      std::cerr << e.what() << "\n";
      ExitCode() = 1;
    }
  });
}

void AddGunzip(CLI::App& app) {
  auto* cmd = app.add_subcommand("gunzip", "decompress one gzip stream from stdin to stdout");
  // 256 << 20 is 268,435,456 bytes (256 MiB), the limit when --limit is not given.
  auto limit = std::make_shared<size_t>(size_t(256) << 20);
  cmd->add_option("--limit", *limit, "refuse output larger than this many bytes")->capture_default_str();
  cmd->callback([limit] {
    try {
      if (!WriteStdout(GZipHelper::Decompress(ReadStdin(), *limit))) throw GZipError("gunzip: cannot write the output");
    } catch (const std::exception& e) {
      std::cerr << e.what() << "\n";
      ExitCode() = 1;
    }
  });
}

}  // namespace

void AddHashCommands(CLI::App& app) {
  AddMd5(app);
  AddGzip(app);
  AddGunzip(app);
}

}  // namespace lumatoy::tool

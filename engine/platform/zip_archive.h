#pragma once
// Reads single entries out of a zip archive (an Android package keeps its packaged content as
// entries under "assets/"). Only what such packages use: stored and deflated entries, no
// encryption, no zip64. Every size and offset is checked against the file, and the CRC of the
// entry is verified, so a damaged archive is an error, never a bad read.

#include <cstdint>
#include <string>

#include "engine/platform/file_system.h"

namespace engine::ZipArchive {
/// The bytes of `entryName` ("assets/DownLoad/Datas/Level_Num.txt") inside `archivePath`.
FileResult<Bytes> ReadEntry(const std::string& archivePath, const std::string& entryName,
                            std::uint64_t maxBytes = UINT64_MAX);
}  // namespace engine::ZipArchive

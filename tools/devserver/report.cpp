/*
 * Prints the event log as two fixed-width text tables, reports by kind and the level funnel.
 * PrintReport makes sure the database file is there, opens it read-only and passes the store to
 * WriteReport. The numbers come ready-made from the store's queries; the helpers here only put
 * names to types and levels.
 */
#include "tools/devserver/report.h"

#include <filesystem>
#include <iomanip>
#include <iostream>

namespace lumatoy::devserver {
namespace {

/// What a (cmd, type) pair means, for the reader of the report.
std::string Meaning(const std::string& cmd, int64_t type) {
  if (cmd == "addLoading")
    return type == 1   ? "start-up scene"
           : type == 2 ? "content check"
           : type == 3 ? "game start"
                       : "";
  // These reports carry no type, and EventLogRoute records 0 for it, so the type is not looked at.
  if (cmd == "addPointRecord") return "menu point";
  if (cmd == "addAdRecord") return type == 1 ? "ad requested" : type == 2 ? "ad rewarded" : "";
  if (cmd == "addLevels") {
    switch (type) {
      case 1:
        return "first entry";
      case 2:
        return "entry";
      case 3:
        return "bulbs at entry";
      case 4:
        return "reset";
      case 5:
        return "pause";
      case 7:
        return "hint button";
      case 8:
        return "hint by ad";
      case 9:
        return "skip by ad";
      // A type without a name leaves the column blank; its reports are still counted in the row.
      default:
        return "";
    }
  }
  return "";
}

/// Trick levels by number; draw-line levels reported with 1000 added as "line N".
std::string LevelName(int64_t id) {
  return id > 1000 ? "line " + std::to_string(id - 1000) : std::to_string(id);
}

}  // namespace

void WriteReport(Store& store, std::ostream& out) {
  out << "Reports by kind (" << store.ReportCount() << " in all)\n";
  // setw holds for the next item only, so the rows below repeat these widths (16, 6, 16, 10, 12);
  // change both together. A longer text is not cut but pushes its row to the right.
  out << std::left << std::setw(16) << "kind" << std::setw(6) << "type" << std::setw(16)
      << "meaning" << std::right << std::setw(10) << "reports" << std::setw(12) << "with token"
      << "\n";
  for (const KindCount& k : store.ReportsByKind())
    out << std::left << std::setw(16) << k.cmd << std::setw(6) << k.type << std::setw(16)
        << Meaning(k.cmd, k.type) << std::right << std::setw(10) << k.reports << std::setw(12)
        << k.withToken << "\n";
  out << "\nLevel funnel (won: first entries of the next level)\n";
  out << std::left << std::setw(10) << "level" << std::right << std::setw(9) << "entered"
      << std::setw(8) << "reset" << std::setw(6) << "won" << std::setw(7) << "hints" << std::setw(7)
      << "skips"
      << "\n";
  // The widths again mirror the heading. `left` and `right` stay in force on the stream, so each
  // row sets them anew.
  for (const LevelFunnel& f : store.Funnel())
    out << std::left << std::setw(10) << LevelName(f.level) << std::right << std::setw(9)
        << f.entered << std::setw(8) << f.reset << std::setw(6) << f.won << std::setw(7) << f.hints
        << std::setw(7) << f.skips << "\n";
}

int PrintReport(const std::string& dataDir, std::ostream& out) {
  const std::string path = dataDir + "/devserver.sqlite";
  // A read-only open does not create the file, so a missing one is caught here with a hint for the
  // user. The message goes to stderr and leaves `out` untouched.
  if (!std::filesystem::exists(path)) {
    std::cerr << "no event log at " << path << " (start the server once, or give --data)\n";
    return 1;
  }
  Store store(path, /*readOnly=*/true);
  WriteReport(store, out);
  return 0;
}

}  // namespace lumatoy::devserver

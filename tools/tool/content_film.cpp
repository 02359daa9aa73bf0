// The intro film: film/startani.json gives its size, rate and length. The tool plays the game's
// opening scene (the "CG" of the "hotprefab" template: the hero drops onto the ground, hops and
// runs off past the door) in an engine of its own on the content just built, draws each frame
// with the software renderer and has the ffmpeg command encode the frames to H.264 in MP4. The
// encoder runs single-threaded with bit-exact flags, so the same content gives the same file and
// an unchanged film keeps its output untouched.

#include "tools/tool/content_film.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/file_system.h"
#include "tools/tool/content_build.h"
#include "tools/tool/content_steps.h"

namespace lumatoy::tool {
namespace {

constexpr const char* kRecipe = "film/startani.json";

/// Runs `argv` with `input` on its standard input; "" on success, else what went wrong.
std::string RunWithInput(const std::vector<std::string>& argv, const std::vector<uint8_t>& input) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  pid_t child = fork();
  if (child < 0) return "cannot start " + argv[0];
  if (child == 0) {
    dup2(pipeFds[0], STDIN_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(pipeFds[0]);
  size_t written = 0;
  while (written < input.size()) {
    ssize_t n = write(pipeFds[1], input.data() + written, input.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  close(pipeFds[1]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return "the ffmpeg command is not installed";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "ffmpeg failed to encode the film";
  return written == input.size() ? "" : "ffmpeg stopped reading the frames";
}

bool ReadRecipe(ContentBuild& build, FilmRecipe& recipe) {
  nlohmann::json doc = ReadJsonSource(build, build.Source(kRecipe));
  if (doc.is_discarded()) return false;
  try {
    recipe.file = doc.value("file", recipe.file);
    recipe.width = doc.value("width", recipe.width);
    recipe.height = doc.value("height", recipe.height);
    recipe.fps = doc.value("fps", recipe.fps);
    recipe.seconds = doc.value("seconds", recipe.seconds);
  } catch (const nlohmann::json::exception& e) {
    build.Error(build.Source(kRecipe), "", e.what());
    return false;
  }
  // H.264 in 4:2:0 needs even sizes; a film longer than a minute is not an intro.
  if (recipe.width < 16 || recipe.height < 16 || recipe.width > 1920 || recipe.height > 1080 ||
      recipe.width % 2 || recipe.height % 2 || recipe.fps < 1 || recipe.fps > 60 ||
      recipe.seconds <= 0 || recipe.seconds > 60) {
    build.Error(build.Source(kRecipe), "", "size, rate or length out of range");
    return false;
  }
  return true;
}

void BuildFilm(ContentBuild& build) {
  if (!engine::FileSystem::Exists(build.Source(kRecipe))) return;  // a content tree without a film
  FilmRecipe recipe;
  if (!ReadRecipe(build, recipe)) return;
  std::vector<uint8_t> raw;
  std::string error = RenderOpeningScene(build, recipe, raw);
  if (!error.empty()) return build.Error(build.Source(kRecipe), "", error);
  char temporary[] = "/tmp/lumatoy-film-XXXXXX";
  int fd = mkstemp(temporary);
  if (fd < 0) return build.Error(build.Source(kRecipe), "", "no temporary file for the film");
  close(fd);
  const std::string output = std::string(temporary) + ".mp4";
  error = RunWithInput({"ffmpeg",
                        "-nostdin",
                        "-loglevel",
                        "error",
                        "-y",
                        "-f",
                        "rawvideo",
                        "-pix_fmt",
                        "rgb24",
                        "-s",
                        std::to_string(recipe.width) + "x" + std::to_string(recipe.height),
                        "-r",
                        std::to_string(recipe.fps),
                        "-i",
                        "-",
                        "-c:v",
                        "libx264",
                        "-preset",
                        "medium",
                        "-crf",
                        "6",
                        "-pix_fmt",
                        "yuv420p",
                        "-threads",
                        "1",
                        "-movflags",
                        "+faststart",
                        "-map_metadata",
                        "-1",
                        "-fflags",
                        "+bitexact",
                        "-flags:v",
                        "+bitexact",
                        "-an",
                        output},
                       raw);
  engine::FileResult<engine::Bytes> film = engine::FileSystem::ReadBytes(output);
  unlink(temporary);
  unlink(output.c_str());
  if (!error.empty()) return build.Error(build.Source(kRecipe), "", error);
  if (!film.ok())
    return build.Error(build.Source(kRecipe), "", "the encoded film cannot be read: " + film.error);
  build.WriteOutput(recipe.file, film.value, build.Source(kRecipe));
}

}  // namespace

void AddFilmStep(ContentBuild& build) { build.AddStep("film", BuildFilm); }

}  // namespace lumatoy::tool

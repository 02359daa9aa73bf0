// The intro film: film/startani.json describes the opening scene's film (size, rate, length,
// title). The tool renders its frames in software (the start background of the game, the hero
// walking in and hopping, the door opening, the title fading in) and has the ffmpeg command
// encode them to H.264 in MP4. The encoder runs single-threaded with bit-exact flags, so the
// same recipe gives the same file and an unchanged film keeps its output untouched.

#include <SDL_ttf.h>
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

struct Rgb {
  float r, g, b;
};

struct FilmRecipe {
  std::string file = "Video/startani.mp4";
  int width = 640, height = 360, fps = 25;
  double seconds = 4;
  std::string title = "Lumatoy";
  std::string font;
};

/// One frame in linear RGB floats; shapes are blended with a one-pixel soft edge.
class Canvas {
 public:
  Canvas(int w, int h) : m_W(w), m_H(h), m_Pixels(static_cast<size_t>(w) * h, {0, 0, 0}) {}

  /// `distance(x, y)` is the signed distance in pixels outside the shape (negative inside).
  template <class Distance>
  void Shape(float x0, float y0, float x1, float y1, Rgb c, float alpha, Distance distance) {
    const int ax = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int ay = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int bx = std::min(m_W - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int by = std::min(m_H - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = ay; y <= by; ++y)
      for (int x = ax; x <= bx; ++x) {
        float a = std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f) * alpha;
        if (a > 0) Blend(x, y, c, a);
      }
  }
  void Rect(float x, float y, float w, float h, Rgb c, float radius = 0, float alpha = 1) {
    const float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - radius, hy = h / 2 - radius;
    Shape(x, y, x + w, y + h, c, alpha, [=](float px, float py) {
      float dx = std::max(std::abs(px - cx) - hx, 0.0f), dy = std::max(std::abs(py - cy) - hy, 0.0f);
      float inside = std::min(std::max(std::abs(px - cx) - hx, std::abs(py - cy) - hy), 0.0f);
      return std::sqrt(dx * dx + dy * dy) + inside - radius;
    });
  }
  void Circle(float cx, float cy, float r, Rgb c, float alpha = 1) {
    Shape(cx - r, cy - r, cx + r, cy + r, c, alpha,
          [=](float px, float py) { return std::hypot(px - cx, py - cy) - r; });
  }
  void Blend(int x, int y, Rgb c, float a) {
    Rgb& p = m_Pixels[static_cast<size_t>(y) * m_W + x];
    p = {p.r + (c.r - p.r) * a, p.g + (c.g - p.g) * a, p.b + (c.b - p.b) * a};
  }
  void Fade(float a) {
    for (Rgb& p : m_Pixels) p = {p.r * a, p.g * a, p.b * a};
  }
  void AppendRgb24(std::vector<uint8_t>& out) const {
    for (const Rgb& p : m_Pixels)
      for (float v : {p.r, p.g, p.b}) out.push_back(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)));
  }
  int width() const { return m_W; }
  int height() const { return m_H; }

 private:
  int m_W, m_H;
  std::vector<Rgb> m_Pixels;
};

/// The title as an alpha mask, made once with the font of the recipe.
struct TitleMask {
  int w = 0, h = 0;
  std::vector<float> alpha;
};

TitleMask RenderTitle(const FilmRecipe& recipe, std::string& error) {
  TitleMask mask;
  if (!TTF_WasInit() && TTF_Init() != 0) return error = TTF_GetError(), mask;
  TTF_Font* font = TTF_OpenFont(recipe.font.c_str(), recipe.height / 6);
  if (!font) return error = recipe.font + ": " + TTF_GetError(), mask;
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, recipe.title.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_CloseFont(font);
  if (!text) return error = TTF_GetError(), mask;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(text);
  if (!rgba) return error = SDL_GetError(), mask;
  mask.w = rgba->w;
  mask.h = rgba->h;
  for (int y = 0; y < mask.h; ++y)
    for (int x = 0; x < mask.w; ++x)
      mask.alpha.push_back(static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3] / 255.0f);
  SDL_FreeSurface(rgba);
  return mask;
}

float Ease(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

/// The opening scene at time `t` (seconds), in the game's palette: 16 ground cells across.
void DrawScene(Canvas& c, float t, float seconds, const TitleMask& title) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const float cell = w / 16;
  for (int y = 0; y < c.height(); ++y) {
    const float k = static_cast<float>(y) / h;
    for (int x = 0; x < c.width(); ++x) c.Blend(x, y, {0.10f + 0.06f * k, 0.14f + 0.08f * k, 0.24f + 0.08f * k}, 1);
  }
  c.Circle(w * 0.86f, h * 0.18f, cell * 0.62f, {0.96f, 0.93f, 0.80f});
  // Stars twinkle and clouds drift, so the sky is alive while the hero walks.
  for (int i = 0; i < 40; ++i) {
    const float sx = std::fmod(i * 97.13f, 1.0f * 16) / 16 * w, sy = std::fmod(i * 53.7f, 9.0f) / 9 * h * 0.55f;
    const float twinkle = 0.45f + 0.45f * std::sin(t * (2.0f + i % 5) + i);
    c.Circle(sx, sy, 1.2f + (i % 3) * 0.6f, {0.95f, 0.95f, 1.0f}, twinkle);
  }
  for (int i = 0; i < 4; ++i) {
    const float cx = std::fmod(i * 0.31f * w + t * cell * (0.25f + 0.1f * i), w + 4 * cell) - 2 * cell;
    const float cy = h * (0.12f + 0.11f * i);
    for (int puff = 0; puff < 4; ++puff)
      c.Circle(cx + puff * cell * 0.45f, cy + (puff % 2) * cell * 0.12f, cell * (0.32f + 0.06f * (puff % 3)),
               {0.55f, 0.60f, 0.72f}, 0.35f);
  }
  const float ground = h - cell;
  for (int i = 0; i < 16; ++i) c.Rect(i * cell + 1, ground + 1, cell - 2, cell - 2, {0.42f, 0.31f, 0.22f}, cell * 0.1f);
  // The door at cell 13 opens in the last second before the title settles.
  const float doorX = 13 * cell, open = Ease((t - 2.4f) / 0.6f);
  c.Rect(doorX - 3, ground - 2 * cell - 3, cell + 6, 2 * cell + 3, {0.25f, 0.18f, 0.13f}, 3);
  c.Rect(doorX, ground - 2 * cell, cell, 2 * cell, {0.95f, 0.80f, 0.45f}, 0, open);
  c.Rect(doorX, ground - 2 * cell, cell * (1 - 0.85f * open), 2 * cell, {0.55f, 0.36f, 0.22f}, 2);
  // The hero walks in from the left, hops once on the way and stops before the door.
  const float walk = Ease(t / 2.6f);
  const float heroX = -cell + walk * (doorX - 0.2f * cell);
  const float hop = (t > 1.0f && t < 1.6f) ? std::sin((t - 1.0f) / 0.6f * 3.14159f) * cell * 1.1f : 0;
  const float size = cell * 0.8f, heroY = ground - size - hop;
  c.Rect(heroX, heroY, size, size, {0.96f, 0.93f, 0.80f}, size * 0.25f);
  for (float eye : {0.35f, 0.7f}) c.Circle(heroX + size * eye, heroY + size * 0.38f, size * 0.08f, {0.08f, 0.10f, 0.16f});
  // The title fades in over the sky.
  const float titleAlpha = Ease((t - 2.6f) / 0.8f);
  const int ox = (c.width() - title.w) / 2, oy = static_cast<int>(h * 0.22f);
  if (titleAlpha > 0)
    for (int y = 0; y < title.h; ++y)
      for (int x = 0; x < title.w; ++x)
        if (float a = title.alpha[static_cast<size_t>(y) * title.w + x] * titleAlpha;
            a > 0 && ox + x >= 0 && ox + x < c.width() && oy + y >= 0 && oy + y < c.height())
          c.Blend(ox + x, oy + y, {0.96f, 0.93f, 0.80f}, a);
  c.Fade(std::clamp(std::min(t / 0.4f, (seconds - t) / 0.3f), 0.0f, 1.0f));  // in from and out to black
}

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
    recipe.title = doc.value("title", recipe.title);
    recipe.font = doc.value("font", recipe.font);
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
  std::string error;
  TitleMask title = RenderTitle(recipe, error);
  if (!error.empty()) return build.Error(build.Source(kRecipe), "title", error);
  const int frames = static_cast<int>(std::lround(recipe.seconds * recipe.fps));
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(recipe.width) * recipe.height * 3 * frames);
  for (int i = 0; i < frames; ++i) {
    Canvas canvas(recipe.width, recipe.height);
    DrawScene(canvas, static_cast<float>(i) / recipe.fps, static_cast<float>(recipe.seconds), title);
    canvas.AppendRgb24(raw);
  }
  char temporary[] = "/tmp/lumatoy-film-XXXXXX";
  int fd = mkstemp(temporary);
  if (fd < 0) return build.Error(build.Source(kRecipe), "", "no temporary file for the film");
  close(fd);
  const std::string output = std::string(temporary) + ".mp4";
  error = RunWithInput({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "rawvideo",
                        "-pix_fmt", "rgb24", "-s", std::to_string(recipe.width) + "x" + std::to_string(recipe.height),
                        "-r", std::to_string(recipe.fps), "-i", "-", "-c:v", "libx264", "-preset", "medium",
                        "-crf", "14", "-pix_fmt", "yuv420p", "-threads", "1", "-movflags", "+faststart",
                        "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact", "-an", output},
                       raw);
  engine::FileResult<engine::Bytes> film = engine::FileSystem::ReadBytes(output);
  unlink(temporary);
  unlink(output.c_str());
  if (!error.empty()) return build.Error(build.Source(kRecipe), "", error);
  if (!film.ok()) return build.Error(build.Source(kRecipe), "", "the encoded film cannot be read: " + film.error);
  build.WriteOutput(recipe.file, film.value, build.Source(kRecipe));
}

}  // namespace

void AddFilmStep(ContentBuild& build) { build.AddStep("film", BuildFilm); }

}  // namespace lumatoy::tool

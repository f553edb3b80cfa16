// Recipe files of the content pack: the line parser and small file helpers.
// Errors name the recipe file and line, so a broken content change points at itself.
#include "Recipe.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace content {

// An absent key gives the fallback, but a key written as "key=" gives an empty string.
std::string RecipeLine::str(const std::string& key, const std::string& fallback) const {
  auto it = args.find(key);
  return it == args.end() ? fallback : it->second;
}

// The whole value must parse. "12" passes, while "12px" and an empty value fail. The fallback is
// used only when the key is absent.
double RecipeLine::num(const std::string& key, double fallback) const {
  auto it = args.find(key);
  if (it == args.end()) return fallback;
  char* end = nullptr;
  double v = std::strtod(it->second.c_str(), &end);
  if (end == it->second.c_str() || *end != '\0') fail("'" + key + "' is not a number: " + it->second);
  return v;
}

// After the presence check, the 0.0 fallback can never be returned.
double RecipeLine::num(const std::string& key) const {
  if (!has(key)) fail("missing '" + key + "='");
  return num(key, 0.0);
}

// Truncates toward zero: "2.9" gives 2 and "-1.5" gives -1.
int RecipeLine::integer(const std::string& key, int fallback) const {
  return static_cast<int>(num(key, fallback));
}

std::pair<int, int> RecipeLine::pair(const std::string& key) const {
  std::string v = str(key);
  int w = 0, h = 0;
  char extra = 0;
  // sscanf returns exactly 2 only when nothing follows the second number. A trailing character
  // fills `extra` and makes it 3. "64x32" gives {64, 32}, while "64x32px", "0x5" and an absent key
  // all fail.
  if (v.empty() || std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w <= 0 || h <= 0)
    fail("'" + key + "' must be WIDTHxHEIGHT, got '" + v + "'");
  return {w, h};
}

// The result always has four components, because three-component forms get alpha 1. For example,
// "#ff8000" gives {1, 0.502, 0, 1} and "0.2,0.4,0.6" gives {0.2, 0.4, 0.6, 1}.
std::vector<double> RecipeLine::colour(const std::string& key, std::vector<double> fallback) const {
  if (!has(key)) return fallback;
  std::string v = str(key);
  std::vector<double> c;
  if (!v.empty() && v[0] == '#') {
    if (v.size() != 7 && v.size() != 9) fail("'" + key + "' must be #rrggbb or #rrggbbaa");
    for (size_t i = 1; i < v.size(); i += 2) {
      char* end = nullptr;
      std::string byte = v.substr(i, 2);
      long b = std::strtol(byte.c_str(), &end, 16);
      // strtol stops at the first non-hex digit, so "#ff80zz" is rejected here.
      if (*end != '\0') fail("'" + key + "' is not hexadecimal: " + v);
      c.push_back(b / 255.0);
    }
  } else {
    std::stringstream in(v);
    std::string part;
    while (std::getline(in, part, ',')) {
      char* end = nullptr;
      double d = std::strtod(part.c_str(), &end);
      if (end == part.c_str() || *end != '\0') fail("'" + key + "' is not a colour: " + v);
      c.push_back(d);
    }
    if (c.size() != 3 && c.size() != 4) fail("'" + key + "' needs 3 or 4 components");
  }
  if (c.size() == 3) c.push_back(1.0);
  return c;
}

// Messages read "file:line: path: why", so every error points at the recipe line that caused it.
void RecipeLine::fail(const std::string& why) const {
  throw RecipeError(file + ":" + std::to_string(line) + ": " + path + ": " + why);
}

// Rejects absolute paths, a trailing '/', empty segments such as "a//b", "." and ".." segments,
// and any backslash. "fonts/ui.fnt" passes and "../ui.fnt" fails.
bool isSafeBundlePath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path.back() == '/') return false;
  std::stringstream in(path);
  std::string seg;
  while (std::getline(in, seg, '/'))
    if (seg.empty() || seg == "." || seg == "..") return false;
  return path.find('\\') == std::string::npos;
}

// A double quote toggles quoting and is dropped from the field. Inside quotes, blanks are kept, so
// `text="a b"` yields the field `text=a b`. `any` lets a bare "" produce an empty field.
static std::vector<std::string> splitFields(const std::string& text, const std::string& where) {
  std::vector<std::string> fields;
  std::string cur;
  bool quoted = false, any = false;
  for (char ch : text) {
    if (ch == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (ch == ' ' || ch == '\t' || ch == '\r')) {
      if (any) fields.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += ch;
      any = true;
    }
  }
  if (quoted) throw RecipeError(where + ": unbalanced quote");
  if (any) fields.push_back(cur);
  return fields;
}

namespace {
std::vector<RecipeLine> readRecipeFile(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw RecipeError(file + ": cannot read: " + std::strerror(errno));
  std::vector<RecipeLine> lines;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    // A '#' starts a comment unless it is part of a value ("#rrggbb" colours follow a '=').
    for (size_t i = 0; i < text.size(); ++i) {
      // A '#' only starts a comment at the start of a line or after a blank, so "fill=#ff0000"
      // keeps its colour.
      if (text[i] == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) {
        text.resize(i);
        break;
      }
    }
    std::string where = file + ":" + std::to_string(number);
    auto fields = splitFields(text, where);
    // Blank and comment-only lines are skipped, but they are still counted, so later messages keep
    // the file's own line numbers.
    if (fields.empty()) continue;
    if (fields.size() < 2) throw RecipeError(where + ": expected 'path kind key=value ...'");
    RecipeLine r;
    r.file = file;
    r.line = number;
    r.path = fields[0];
    r.kind = fields[1];
    if (!isSafeBundlePath(r.path)) throw RecipeError(where + ": not a bundle path: " + r.path);
    for (size_t i = 2; i < fields.size(); ++i) {
      auto eq = fields[i].find('=');
      // A repeated key keeps its last value, and "key=" stores an empty value. A field with no '='
      // or an empty key is an error.
      if (eq == std::string::npos || eq == 0) throw RecipeError(where + ": expected key=value, got " + fields[i]);
      r.args[fields[i].substr(0, eq)] = fields[i].substr(eq + 1);
    }
    lines.push_back(std::move(r));
  }
  return lines;
}
}  // namespace

std::vector<RecipeLine> readRecipe(const std::string& path) {
  std::error_code ec;
  // With the error_code overload, a path that does not exist counts as not a folder, so
  // readRecipeFile reports it as unreadable.
  if (!std::filesystem::is_directory(path, ec)) return readRecipeFile(path);
  // A folder of recipes: every ".txt" in it, in name order, so that each subsystem keeps its own file.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(path, ec))
    if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
  if (ec) throw RecipeError(path + ": cannot list: " + ec.message());
  // Sorting by full path makes the order of lines independent of the order in which the directory
  // listing returns files.
  std::sort(files.begin(), files.end());
  std::vector<RecipeLine> lines;
  for (const auto& f : files) {
    auto part = readRecipeFile(f);
    lines.insert(lines.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
  }
  return lines;
}

// Creates each prefix that ends at a '/', but not the last component. For "out/fonts/ui.fnt" it
// makes "out" and then "out/fonts". The search starts at 1 so that a leading '/' is never passed
// to mkdir as an empty name. Existing folders are accepted.
void makeParentDirs(const std::string& path) {
  for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
    std::string dir = path.substr(0, pos);
    if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
      throw RecipeError(dir + ": cannot create folder: " + std::strerror(errno));
  }
}

void writeFileAtomically(const std::string& path, const std::string& bytes) {
  makeParentDirs(path);
  // The temporary name carries the process id, so two processes writing the same path do not share
  // one temporary file. It lives in the same folder, so the rename stays within one filesystem.
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Closing before the check means flush errors are seen as well, and a failed temporary file is
    // removed.
    if (!out) {
      std::remove(tmp.c_str());
      throw RecipeError(path + ": cannot write");
    }
  }
  // rename replaces an existing file at path in one step, so readers see either the old bytes or
  // the new ones.
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    throw RecipeError(path + ": cannot rename into place: " + std::strerror(errno));
  }
}

}  // namespace content

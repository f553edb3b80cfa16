// Recipe files of the content pack: one bundle entry per line, "path kind key=value ...".
// Shared by every generator and by the bundle check so that they read one syntax.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {

// A recipe file or the manifest could not be read or holds a line we cannot use.
struct RecipeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct RecipeLine {
  std::string file;  // recipe file, for messages
  int line = 0;
  std::string path;  // bundle path the line produces or names
  std::string kind;
  std::map<std::string, std::string> args;

  bool has(const std::string& key) const { return args.count(key) != 0; }
  std::string str(const std::string& key, const std::string& fallback = {}) const;
  double num(const std::string& key, double fallback) const;
  double num(const std::string& key) const;  // required
  int integer(const std::string& key, int fallback) const;
  // "WxH" pairs such as sizes and cell layouts.
  std::pair<int, int> pair(const std::string& key) const;
  // "r,g,b[,a]" with components 0..1 or hex "#rrggbb[aa]".
  std::vector<double> colour(const std::string& key, std::vector<double> fallback) const;
  [[noreturn]] void fail(const std::string& why) const;
};

// Reads a recipe file: '#' starts a comment, blank lines are skipped, values may be double-quoted
// to hold blanks. Every entry names a relative bundle path without "..". A folder is read as all
// of its ".txt" files in name order.
std::vector<RecipeLine> readRecipe(const std::string& path);

// Makes every folder leading to path.
void makeParentDirs(const std::string& path);

// Bundle paths must stay inside the bundle: relative, no "..", no empty segments.
bool isSafeBundlePath(const std::string& path);

// Writes bytes to path through a temporary file and a rename, so an interrupted build never leaves
// half a file behind that a later build would take as done.
void writeFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace content

// vondrel-art: draws the bundle's images from the recipes in content/art/ with Cairo.
// Usage: vondrel-art RECIPE BUNDLE_DIR WORK_DIR (RECIPE a file or a folder of them); ".pvr" entries are drawn as PNG into WORK_DIR for the encoder.
#include "ImageFiles.h"
#include "Painters.h"
#include "Recipe.h"

#include <cstdio>
#include <map>
#include <string>

namespace art {

// Creates an ARGB32 surface, or throws if Cairo reports a failure status. The caller must destroy
// the surface.
cairo_surface_t* newSurface(int width, int height) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) throw content::RecipeError("cannot make a surface");
  return s;
}

namespace {
// Function-local statics are built on first call, so any caller finds them already initialised.
std::string& bundleFolder() {
  static std::string folder;
  return folder;
}

std::map<std::string, Painter>& registry() {
  static std::map<std::string, Painter> painters;
  return painters;
}
}  // namespace

const std::string& bundleDir() { return bundleFolder(); }

// Registering a kind a second time replaces its earlier painter.
Registration::Registration(const char* kind, Painter painter) { registry()[kind] = painter; }

// Returns nullptr for a kind that was never registered.
Painter findPainter(const std::string& kind) {
  auto it = registry().find(kind);
  return it == registry().end() ? nullptr : it->second;
}

// `c` needs at least three components; alpha is 1 when no fourth is given.
void setColour(cairo_t* cr, const std::vector<double>& c) {
  cairo_set_source_rgba(cr, c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.0);
}

}  // namespace art

// Returns 2 for wrong usage, 1 for any `std::exception`, and 0 when every recipe line was drawn.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s RECIPE BUNDLE_DIR WORK_DIR\n", argv[0]);
    return 2;
  }
  const std::pair<const char*, art::Painter> builtIn[] = {
      {"charmap", art::paintCharMap}, {"glow", art::paintGlow},       {"flame", art::paintFlame},
      {"ledges", art::paintLedges},   {"lemon", art::paintLemon},     {"explosion", art::paintExplosion},
      {"ouch", art::paintOuch},       {"star", art::paintStar},       {"turtle", art::paintTurtle},
      {"splat", art::paintSplat},     {"gnome", art::paintGnome},     {"smoke", art::paintSmoke},
      {"coin", art::paintCoin},       {"shard", art::paintShard},     {"items", art::paintItems},
  };
  // Each temporary `Registration` only fills the registry.
  for (const auto& [kind, painter] : builtIn) art::Registration(kind, painter);
  try {
    const std::string bundle = argv[2], work = argv[3];
    // The bundle folder is set before any painter runs, so `bundleDir()` returns it while drawing.
    art::bundleFolder() = bundle;
    for (const auto& line : content::readRecipe(argv[1])) {
      art::Painter painter = art::findPainter(line.kind);
      // An unknown kind is reported through `line.fail`.
      if (!painter) line.fail("no painter called '" + line.kind + "'");
      cairo_surface_t* surface = painter(line);
      std::string out = bundle + "/" + line.path;
      const std::string pvr = ".pvr";
      // The name must be longer than ".pvr" and end with it. For example, "ui/a.pvr" becomes
      // WORK/ui/a.png; a path of exactly ".pvr" stays in the bundle.
      if (line.path.size() > pvr.size() && line.path.compare(line.path.size() - pvr.size(), pvr.size(), pvr) == 0)
        out = work + "/" + line.path.substr(0, line.path.size() - pvr.size()) + ".png";
      // The surface is destroyed before the error is rethrown, so it is freed on both the success
      // and failure paths.
      try {
        content::writeImage(surface, out);
      } catch (...) {
        cairo_surface_destroy(surface);
        throw;
      }
      cairo_surface_destroy(surface);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vondrel-art: %s\n", e.what());
    return 1;
  }
  return 0;
}

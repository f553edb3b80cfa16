// The gem board's sheets: the gems (a still gem and five hover frames per type, each type with its
// own shape so the board reads without colour) and the board under the 6 x 6 grid.
#include <cmath>
#include <string>

#include "Sheet.h"
#include "art/GemBoardArt.h"
#include "art/GempiecesArt.h"

namespace art {

namespace {

// The number at the end of a cell's name ("gem-3" is type 3).
int indexOf(const Cell& c) { return c.name.back() - '0'; }

// One gem centred at (cx, cy): the body lit from the top left, a paler table facet, the outline
// and one highlight. `glow` 0..1 brightens a selected gem; `sparkle` (radians) places its glint.
void paintGem(cairo_t* cr, double cx, double cy, int type, double glow, double sparkle) {
  const double radius = 12.0;
  const Colour base = palette::kGem[type].scaled(1 + 0.25 * glow);

  if (glow > 0) softDisc(cr, cx, cy, radius * 1.25, Colour{1, 1, 0.85}, 0.55 * glow);

  gemBody(cr, cx, cy, radius, type, base);

  cairo_save(cr);
  cairo_translate(cr, cx - 0.8, cy - 0.8);
  cairo_scale(cr, radius * 0.5, radius * 0.5);
  gemPath(cr, type);
  cairo_restore(cr);
  Colour table = base.scaled(1.35);
  table.a = 0.85;
  setSource(cr, table);
  cairo_fill(cr);

  ellipse(cr, cx - radius * 0.38, cy - radius * 0.42, 2.6, 1.7);
  rgb(cr, 1, 1, 1, 0.75);
  cairo_fill(cr);

  if (sparkle >= 0) {
    // A four-pointed glint walking round the gem from frame to frame.
    const double gx = cx + std::cos(sparkle) * radius * 0.55, gy = cy + std::sin(sparkle) * radius * 0.55;
    starPath(cr, gx, gy, 4, 3.6 + 1.4 * glow, 0.8);
    rgb(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
  }
}

void drawGem(cairo_t* cr, const Cell& c) { paintGem(cr, c.width / 2, c.height / 2, indexOf(c), 0, -1); }

// Five frames of a pulse and a walking glint, 32 pixels apart from the strip's left edge; each is
// drawn in 31 columns, so the column after it stays clear for the other reading.
void drawHoverStrip(cairo_t* cr, const Cell& c) {
  const double glow[GempiecesArt::kHoverFrames] = {0.35, 0.7, 1.0, 0.7, 0.35};
  const double stride = GempiecesArt::kHoverStride;
  for (int k = 0; k < GempiecesArt::kHoverFrames; ++k) {
    cairo_save(cr);
    cairo_rectangle(cr, stride * k, 0, stride - 1, c.height);
    cairo_clip(cr);
    paintGem(cr, stride * k + (stride - 1) / 2, c.height / 2, indexOf(c), glow[k], -M_PI * 0.75 + k * M_PI * 0.4);
    cairo_restore(cr);
  }
}

// Dark planks around the grid, lit from the top left, with a golden frame round the grid.
void drawBoard(cairo_t* cr, const Cell& c) {
  const Colour top = palette::kWoodBottom.scaled(0.95), bottom = palette::kWoodBottom.scaled(0.55);
  cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, c.width * 0.4, c.height);
  cairo_pattern_add_color_stop_rgb(wood, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(wood, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, wood);
  cairo_paint(cr);
  cairo_pattern_destroy(wood);
  for (double y = 32; y < c.height; y += 32) {
    cairo_rectangle(cr, 0, y - 1, c.width, 2);
    Colour seam = palette::kOutline;
    seam.a = 0.55;
    setSource(cr, seam);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, y + 1, c.width, 1);
    rgb(cr, 1, 1, 1, 0.08);
    cairo_fill(cr);
  }
  // Grain: long faint waves.
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < 24; ++i) {
    const double y = 5 + i * 10.5;
    cairo_move_to(cr, 0, y);
    for (double x = 0; x <= c.width; x += 16) cairo_line_to(cr, x, y + 1.6 * std::sin(x * 0.045 + i * 1.7));
    rgb(cr, 0, 0, 0, 0.1);
    cairo_stroke(cr);
  }

  const Rect g = GemBoardArt::kGrid;
  const double x = g.origin.x - 9, y = g.origin.y - 9, w = g.size.width + 18, h = g.size.height + 18;
  for (int i = 4; i >= 1; --i) {
    roundedRect(cr, x + 2, y + 3, w, h, 9 + i);
    rgb(cr, 0, 0, 0, 0.08);
    cairo_fill(cr);
  }
  roundedRect(cr, x, y, w, h, 9);
  shade(cr, y, y + h, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, 2);
  roundedRect(cr, x + 3, y + 3, w - 6, h - 6, 6);
  rgb(cr, 1, 1, 1, 0.35);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// The 6 x 6 cells in two dusky tones, so gems of every colour stand out, sunk into the frame by a
// shadow along the top and left edges.
void drawGrid(cairo_t* cr, const Cell& c) {
  const double cell = GemBoardArt::kCell;
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 6; ++col) {
      const bool even = (row + col) % 2 == 0;
      const double x = col * cell, y = row * cell;
      cairo_rectangle(cr, x, y, cell, cell);
      cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + cell, y + cell);
      if (even) {
        cairo_pattern_add_color_stop_rgb(p, 0, 0.27, 0.22, 0.36);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.16, 0.28);
      } else {
        cairo_pattern_add_color_stop_rgb(p, 0, 0.22, 0.18, 0.3);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.16, 0.13, 0.23);
      }
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }
  }
  cairo_rectangle(cr, 0, 0, c.width, 3);
  cairo_rectangle(cr, 0, 3, 3, c.height - 3);
  rgb(cr, 0, 0, 0, 0.3);
  cairo_fill(cr);
  cairo_rectangle(cr, 0.75, 0.75, c.width - 1.5, c.height - 1.5);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

}  // namespace

void boardGem(cairo_t* cr, double x, double y, int type) {
  const Rect& cell = GempiecesArt::kGem[type];
  cairo_save(cr);
  cairo_translate(cr, x, y);
  drawGem(cr, Cell{"gem-" + std::to_string(type), cell.size.width, cell.size.height});
  cairo_restore(cr);
}

static const SheetCells gems{"Gemboard/Gempieces.png",
                             {{"gem-0", drawGem},
                              {"gem-1", drawGem},
                              {"gem-2", drawGem},
                              {"gem-3", drawGem},
                              {"gem-4", drawGem},
                              {"hover-0", drawHoverStrip},
                              {"hover-1", drawHoverStrip},
                              {"hover-2", drawHoverStrip},
                              {"hover-3", drawHoverStrip},
                              {"hover-4", drawHoverStrip},
                              {"clear-column-0", clearCell},
                              {"clear-column-1", clearCell},
                              {"clear-column-2", clearCell},
                              {"clear-column-3", clearCell},
                              {"clear-column-4", clearCell},
                              {"clear-column-5", clearCell}}};
static const SheetCells board{"Gemboard/GemBoard.png", {{"board", drawBoard}, {"grid", drawGrid}}};

}  // namespace art

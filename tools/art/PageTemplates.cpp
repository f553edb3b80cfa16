// The page viewers' sheets: "StoryPanels/storytemplate.png", a storybook page, and
// "TutorialPanels/tutorialtemplate.png", a guide-book sheet on a board, each with its forward,
// back and done buttons. The page picture is drawn over the frame centred 132 pixels from the
// top; the text runs from about 280 pixels down; the buttons sit on the bottom shelf.
#include <cmath>

#include "Sheet.h"

namespace art {

namespace {

constexpr double kPictureCentreY = 132;

// The picture's frame: a double gold line around a slightly darker ground.
void pictureFrame(cairo_t* cr, double x, double y, double w, double h) {
  roundedRect(cr, x, y, w, h, 6);
  rgb(cr, 0.45, 0.3, 0.12, 0.12);
  cairo_fill_preserve(cr);
  setSource(cr, palette::kGoldBottom);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  roundedRect(cr, x - 5, y - 5, w + 10, h + 10, 9);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// A curl of ink: the flourish under the picture.
void flourish(cairo_t* cr, double cx, double y, double halfWidth) {
  cairo_new_path(cr);
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx, y);
    cairo_curve_to(cr, cx + side * halfWidth * 0.35, y - 6, cx + side * halfWidth * 0.65, y + 6, cx + side * halfWidth,
                   y);
  }
  setSource(cr, palette::kInk);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  ellipse(cr, cx, y, 2.5, 2.5);
  setSource(cr, palette::kGoldBottom);
  cairo_fill(cr);
}

// The wooden shelf the three buttons stand on.
void shelf(cairo_t* cr, double width, double top, double height) {
  PanelLook wood;
  wood.top = palette::kWoodTop;
  wood.bottom = palette::kWoodBottom;
  wood.radius = 8;
  wood.shadow = 3;
  panel(cr, 8, top, width - 16 - wood.shadow, height, wood);
}

// The story page: a book's parchment inside its dark cover.
void drawStoryPage(cairo_t* cr, const Cell& c) {
  PanelLook cover;
  cover.top = Colour{0.42, 0.16, 0.1};
  cover.bottom = Colour{0.28, 0.09, 0.05};
  cover.radius = 10;
  cover.shadow = 0;
  panel(cr, 0, 0, c.width, c.height, cover);
  PanelLook page;
  page.radius = 6;
  page.outline = 1.5;
  page.shadow = 3;
  page.gradientFrom = 0.2;
  panel(cr, 7, 7, c.width - 17, c.height - 17, page);
  // A soft, warm darkening towards the page's edges, like old paper.
  roundedRect(cr, 9, 9, c.width - 21, c.height - 21, 5);
  setRadialSource(cr, c.width / 2, c.height / 2, c.height * 0.3, c.width / 2, c.height / 2, c.height * 0.62,
                  {{0, {0.6, 0.4, 0.15, 0}}, {1, {0.6, 0.4, 0.15, 0.25}}});
  cairo_fill(cr);

  pictureFrame(cr, 16, kPictureCentreY - 110, c.width - 32, 220);
  flourish(cr, c.width / 2, 258, 70);
  shelf(cr, c.width, 432, 40);
}

// The tutorial sheet: cream paper pinned on a board, ruled under the text.
void drawTutorialPage(cairo_t* cr, const Cell& c) {
  PanelLook board;
  board.top = palette::kWoodTop;
  board.bottom = palette::kWoodBottom;
  board.radius = 10;
  board.shadow = 0;
  panel(cr, 0, 0, c.width, c.height, board);
  PanelLook paper;
  paper.top = Colour{1, 0.99, 0.95};
  paper.bottom = Colour{0.94, 0.92, 0.84};
  paper.radius = 4;
  paper.outline = 1.5;
  paper.shadow = 4;
  panel(cr, 10, 10, c.width - 24, c.height - 24, paper);
  // Ruled lines under the text lines, 20 pixels apart like the text.
  for (int k = 0; k < 7; ++k) {
    const double y = 284.5 + 20 * k;
    cairo_move_to(cr, 24, y);
    cairo_line_to(cr, c.width - 28, y);
  }
  rgb(cr, 0.35, 0.55, 0.85, 0.35);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Pins in the top corners.
  for (double x : {22.0, c.width - 26}) {
    ellipse(cr, x, 20, 5, 5);
    shade(cr, 15, 25, palette::kGem[4].scaled(1.3), palette::kGem[4].scaled(0.7), palette::kOutline, 1.5);
  }
  pictureFrame(cr, 18, kPictureCentreY - 100, c.width - 36, 200);
  shelf(cr, c.width, 432, 40);
}

// The viewer buttons: lettering and an arrow on a button of the viewer's colour.
struct PageButton {
  const char* text;
  int arrow;  // -1 left of the text, +1 right of it, 0 none
};

void pageButton(cairo_t* cr, const Cell& c, const PageButton& b, const Colour& top, const Colour& bottom,
                bool pressed) {
  button(cr, c.width, c.height, top, bottom, pressed);
  const double drop = pressed ? 2 : 0;
  const double cy = (c.height - 3) / 2 + drop;
  const double textX = (c.width - 3) / 2 + b.arrow * -6;
  lettering(cr, b.text, textX, cy, 17, palette::kWhite, 1.5);
  if (b.arrow == 0) return;
  const double ax = b.arrow > 0 ? c.width - 17 : 14;
  cairo_new_path(cr);
  cairo_move_to(cr, ax + b.arrow * 6, cy);
  cairo_line_to(cr, ax - b.arrow * 3, cy - 6);
  cairo_line_to(cr, ax - b.arrow * 3, cy + 6);
  cairo_close_path(cr);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  setSource(cr, palette::kWhite);
  cairo_fill(cr);
}

constexpr PageButton kForward{"Next", 1}, kBack{"Back", -1}, kDone{"Done", 0};

template <const PageButton& B, bool Pressed>
void storyButton(cairo_t* cr, const Cell& c) {
  pageButton(cr, c, B, palette::kPageButtonTop, palette::kPageButtonBottom, Pressed);
}

template <const PageButton& B, bool Pressed>
void tutorialButton(cairo_t* cr, const Cell& c) {
  pageButton(cr, c, B, palette::kButtonTop, palette::kButtonBottom, Pressed);
}

const SheetCells storyCells{"StoryPanels/storytemplate.png",
                            {
                                {"template", drawStoryPage},
                                {"forward", storyButton<kForward, false>},
                                {"forward-pressed", storyButton<kForward, true>},
                                {"back", storyButton<kBack, false>},
                                {"back-pressed", storyButton<kBack, true>},
                                {"done", storyButton<kDone, false>},
                                {"done-pressed", storyButton<kDone, true>},
                            }};

const SheetCells tutorialCells{"TutorialPanels/tutorialtemplate.png",
                               {
                                   {"template", drawTutorialPage},
                                   {"forward", tutorialButton<kForward, false>},
                                   {"forward-pressed", tutorialButton<kForward, true>},
                                   {"back", tutorialButton<kBack, false>},
                                   {"back-pressed", tutorialButton<kBack, true>},
                                   {"done", tutorialButton<kDone, false>},
                                   {"done-pressed", tutorialButton<kDone, true>},
                               }};

}  // namespace

}  // namespace art

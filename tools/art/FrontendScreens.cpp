// The front end's screen sheets: the maker's and engine's logos, the title picture, the main
// menu's picture, buttons, frame and lock, the buttons' shine, the stump crab, the profiles panel
// and the loading overlay.
#include <cmath>

#include "Scenery.h"
#include "art/ButtonWipeArt.h"
#include "art/LoadingArt.h"
#include "art/MenuArt.h"
#include "art/SplashArt.h"
#include "art/StumpCrabArt.h"
#include "art/SubmenuArt.h"
#include "art/TitleScreensArt.h"

namespace art {
namespace {

// ---------------------------------------------------------------- logos ("title_screens.png")

// The maker's picture: an open storybook with a rising star, on a flat night ground. Its top-left
// texel is the ground colour, which the splash screen stretches behind both logos.
void companyLogo(cairo_t* cr, const Cell& c) {
  setSource(cr, palette::kNight);
  cairo_paint(cr);
  const double cx = c.width / 2, cy = c.height * 0.45;
  softDisc(cr, cx, cy - 50, 110, Colour{0.55, 0.35, 0.75}, 0.35);
  // The book.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + 10);
    cairo_curve_to(cr, cx + side * 40, cy - 6, cx + side * 80, cy, cx + side * 100, cy + 8);
    cairo_line_to(cr, cx + side * 100, cy + 70);
    cairo_curve_to(cr, cx + side * 80, cy + 62, cx + side * 40, cy + 58, cx, cy + 74);
    cairo_close_path(cr);
    fillShaded(cr, cy, cy + 74, palette::kParchmentTop, palette::kParchmentBottom, 2.5);
    for (int line = 0; line < 4; ++line) {
      cairo_new_path(cr);
      cairo_move_to(cr, cx + side * 18, cy + 22 + line * 11);
      cairo_line_to(cr, cx + side * 80, cy + 22 + line * 11 - 3);
      rgb(cr, palette::kInk.r, palette::kInk.g, palette::kInk.b, 0.35);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  }
  // The star rising from its pages, with a trail of sparkles.
  softDisc(cr, cx, cy - 60, 55, Colour{1.0, 0.9, 0.5}, 0.6);
  starPath(cr, cx, cy - 60, 5, 34, 15);
  fillShaded(cr, cy - 94, cy - 26, palette::kGoldTop, palette::kGoldBottom, 2.5);
  highlight(cr, cx - 8, cy - 72, 7, 4);
  const double sparkles[][3] = {{-30, -10, 5}, {25, -18, 4}, {-12, -30, 3}, {40, -40, 3}, {-45, -48, 4}};
  for (const auto& s : sparkles) {
    starPath(cr, cx + s[0], cy + s[1], 4, s[2], s[2] * 0.35);
    rgb(cr, 1, 0.97, 0.8, 0.9);
    cairo_fill(cr);
  }
  lettering(cr, "Bramblewick", cx, cy + 125, 40, palette::kGoldTop, 2.5);
  lettering(cr, "STORYWORKS", cx, cy + 162, 22, Colour{0.85, 0.78, 0.95}, 1.5);
}

// The engine's logo: a tessellation of little tiles folding into a square, and its name. The
// ground is the maker's night colour so the logo sits on the same backdrop.
void engineLogo(cairo_t* cr, const Cell& c) {
  setSource(cr, palette::kNight);
  cairo_paint(cr);
  const double cx = 46, cy = c.height / 2;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const double x = cx - 33 + col * 22, y = cy - 33 + row * 22;
      const int gem = (row * 3 + col) % 5;
      cairo_new_path(cr);
      if ((row + col) % 2 == 0) {
        roundedRect(cr, x, y, 20, 20, 4);
      } else {
        cairo_move_to(cr, x + 10, y);
        cairo_line_to(cr, x + 20, y + 10);
        cairo_line_to(cr, x + 10, y + 20);
        cairo_line_to(cr, x, y + 10);
        cairo_close_path(cr);
      }
      fillShaded(cr, y, y + 20, palette::kGem[gem].scaled(1.3), palette::kGem[gem].scaled(0.8), 1.5);
    }
  }
  lettering(cr, "tessel2d", 138, cy - 8, 26, palette::kWhite, 1.5);
  lettering(cr, "scene engine", 138, cy + 20, 14, Colour{0.85, 0.78, 0.95}, 1);
}

const SheetCells kTitleScreens{TitleScreensArt::kFile, {{"company-logo", companyLogo}, {"engine-logo", engineLogo},
                                                        {"backdrop", clearCell}}};

// ---------------------------------------------------------------- the title ("splash512.png")

// The title: the castle on its hill at sunrise, the hero and Lune setting out, the game's name in
// the sky; the ground at the bottom is one flat green, so its last row can be stretched below.
void titlePicture(cairo_t* cr, const Cell& c) {
  const double w = c.width, h = c.height;
  drawSky(cr, 0, 0, w, h, Colour{0.98, 0.78, 0.55}, Colour{0.75, 0.88, 1.0});
  softDisc(cr, 250, 250, 120, Colour{1.0, 0.95, 0.7}, 0.7);
  drawCloud(cr, 70, 70, 110, 0.8);
  drawCloud(cr, 250, 120, 90, 0.7);
  drawHills(cr, 0, w, 300, 12, 1.5, 0.5, h, palette::kFarHill, palette::kFarHill.scaled(0.9));
  drawCastle(cr, 235, 292, 0.9, 0.6);
  drawHills(cr, 0, w, 340, 14, 1.2, 2.0, h, palette::kGrassTop.scaled(1.1), palette::kGrassTop);
  drawHills(cr, 0, w, 385, 10, 0.8, 4.0, h, palette::kGrassTop, palette::kGrassBottom.scaled(1.2));
  drawLeafyTree(cr, 36, 392, 70, palette::kForestLight.scaled(1.3), palette::kForestLight);
  drawLeafyTree(cr, 290, 395, 55, palette::kForestLight.scaled(1.3), palette::kForestLight);
  // The flat band the prompt stands on, down to the last row.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 420, w, h - 420);
  setSource(cr, palette::kGrassTop.scaled(1.15));
  cairo_fill(cr);
  drawHills(cr, 0, w, 418, 4, 2, 1, 426, palette::kGrassTop, palette::kGrassTop.scaled(1.15));
  HeroPose stride;
  stride.frontThigh = 25;
  stride.frontShin = 5;
  stride.backThigh = -20;
  stride.backShin = -30;
  stride.frontArm = 35;
  stride.backArm = -30;
  stride.cape = 35;
  drawHero(cr, 130, 398, 2.0, stride);
  drawLune(cr, 180, 280, 9);
  lettering(cr, "Doviruz", w / 2, 62, 34, palette::kGoldTop, 2.5);
  lettering(cr, "of Vondrel", w / 2, 118, 52, palette::kGoldTop, 3);
}

// The rows below the title go on in the ground's flat green.
void titleMargin(cairo_t* cr, const Cell&) {
  setSource(cr, palette::kGrassTop.scaled(1.15));
  cairo_paint(cr);
}

const SheetCells kSplash{SplashArt::kFile,
                         {{"title", titlePicture}, {"bottom-fix", clearCell}, {"bottom-margin", titleMargin}}};

// ---------------------------------------------------------------- the main menu ("menu512.png")

// The menu's picture, 256 texels wide and drawn at 1.25: the sky holds the greeting and the top
// buttons, the buttons' column stands on a quiet meadow, and a path runs from the lower right to
// the horizon at (128, 174), where the stump crab walks away.
void menuPicture(cairo_t* cr, const Cell& c) {
  const double w = c.width, h = c.height;
  drawSky(cr, 0, 0, w, 190, palette::kSkyTop, palette::kSkyBottom);
  drawCloud(cr, 50, 60, 80, 0.85);
  drawCloud(cr, 200, 110, 70, 0.75);
  drawCloud(cr, 120, 30, 60, 0.6);
  drawMountain(cr, 40, 180, 120, 60, palette::kFarHill.scaled(1.1), palette::kFarHill, true);
  drawMountain(cr, 210, 180, 140, 75, palette::kFarHill.scaled(1.1), palette::kFarHill, true);
  drawHills(cr, 0, w, 175, 6, 1.5, 0.3, h, palette::kFarHill.scaled(0.95), palette::kGrassTop);
  drawCastle(cr, 128, 176, 0.35, 0.7);
  drawHills(cr, 0, w, 215, 10, 1, 1.2, h, palette::kGrassTop.scaled(1.05), palette::kGrassBottom);
  // The path: wide at the bottom right, vanishing at the horizon.
  cairo_new_path(cr);
  cairo_move_to(cr, 126, 176);
  cairo_curve_to(cr, 140, 230, 200, 300, 256, 420);
  cairo_line_to(cr, 256, 512);
  cairo_line_to(cr, 210, 512);
  cairo_curve_to(cr, 180, 330, 132, 240, 130, 176);
  cairo_close_path(cr);
  fillShaded(cr, 176, 512, palette::kDirtTop.scaled(1.1), palette::kDirtBottom, 1.5);
  drawLeafyTree(cr, 20, 250, 60, palette::kForestLight.scaled(1.3), palette::kForestLight);
  drawPine(cr, 236, 240, 50, palette::kForestLight.scaled(1.2), palette::kForestDark);
  drawLeafyTree(cr, 180, 214, 30, palette::kForestLight.scaled(1.2), palette::kForestLight);
  // Flowers on the meadow.
  Rng rng{31};
  for (int i = 0; i < 40; ++i) {
    const double x = rng.next() * w, y = 260 + rng.next() * 240;
    if (x > 150 && y < 470 && x > 120 + (y - 176) * 0.3) continue;  // keep the path clear
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 2 + rng.next() * 1.5, 0, 2 * M_PI);
    setSource(cr, palette::kGem[i % 5].scaled(1.2));
    cairo_fill(cr);
  }
}

// The picture's last columns once more, beside it.
void menuPictureMargin(cairo_t* cr, const Cell& c) {
  cairo_translate(cr, -(MenuArt::kPicture.size.width - c.width), 0);
  menuPicture(cr, Cell{"picture", MenuArt::kPicture.size.width, MenuArt::kPicture.size.height});
}

void labelled(cairo_t* cr, const Cell& c, const Colour& top, const Colour& bottom, bool pressed, const char* text,
              double size) {
  button(cr, c.width, c.height, top, bottom, pressed);
  const double drop = pressed ? 2 : 0;
  lettering(cr, text, (c.width - 3) / 2, (c.height - 3) / 2 + drop, size, palette::kWhite, 2);
}

void story(cairo_t* cr, const Cell& c) { labelled(cr, c, palette::kButtonTop, palette::kButtonBottom, false, "Story", 24); }
void storyPressed(cairo_t* cr, const Cell& c) { labelled(cr, c, palette::kButtonTop, palette::kButtonBottom, true, "Story", 24); }
void puzzle(cairo_t* cr, const Cell& c) { labelled(cr, c, palette::kPageButtonTop, palette::kPageButtonBottom, false, "Puzzle", 21); }
void puzzlePressed(cairo_t* cr, const Cell& c) { labelled(cr, c, palette::kPageButtonTop, palette::kPageButtonBottom, true, "Puzzle", 21); }
void ranch(cairo_t* cr, const Cell& c) { labelled(cr, c, palette::kWoodTop, palette::kWoodBottom, false, "Ranch", 21); }
void ranchPressed(cairo_t* cr, const Cell& c) { labelled(cr, c, palette::kWoodTop, palette::kWoodBottom, true, "Ranch", 21); }
void options(cairo_t* cr, const Cell& c) { labelled(cr, c, palette::kWoodTop, palette::kWoodBottom, false, "Options", 17); }
void optionsPressed(cairo_t* cr, const Cell& c) { labelled(cr, c, palette::kWoodTop, palette::kWoodBottom, true, "Options", 17); }
void profile(cairo_t* cr, const Cell& c) { labelled(cr, c, palette::kWoodTop, palette::kWoodBottom, false, "Profile", 15); }
void profilePressed(cairo_t* cr, const Cell& c) { labelled(cr, c, palette::kWoodTop, palette::kWoodBottom, true, "Profile", 15); }
void dashboard(cairo_t* cr, const Cell& c) { labelled(cr, c, palette::kWoodTop, palette::kWoodBottom, false, "Scores", 15); }
void dashboardPressed(cairo_t* cr, const Cell& c) { labelled(cr, c, palette::kWoodTop, palette::kWoodBottom, true, "Scores", 15); }

// The store: a golden sign with a golden gnome beside its name.
void storeButton(cairo_t* cr, const Cell& c, bool pressed) {
  button(cr, c.width, c.height, palette::kGoldTop, palette::kGoldBottom, pressed);
  const double drop = pressed ? 2 : 0;
  drawGnome(cr, 26, c.height - 12 + drop, 38);
  lettering(cr, "Store", 75, (c.height - 3) / 2 + drop, 24, palette::kWhite, 2);
}
void store(cairo_t* cr, const Cell& c) { storeButton(cr, c, false); }
void storePressed(cairo_t* cr, const Cell& c) { storeButton(cr, c, true); }

// The greeting's frame: a dark wooden board with a golden rim, so the white greeting reads on it.
void profileFrame(cairo_t* cr, const Cell& c) {
  PanelLook look;
  look.top = palette::kWoodBottom.scaled(0.9);
  look.bottom = palette::kWoodBottom.scaled(0.6);
  look.radius = 16;
  look.shadow = 4;
  panel(cr, 2, 2, c.width - 8, c.height - 8, look);
  cairo_new_path(cr);
  roundedRect(cr, 8, 8, c.width - 20, c.height - 20, 11);
  setSource(cr, palette::kGoldBottom);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void lock(cairo_t* cr, const Cell& c) { drawPadlock(cr, 2, 1, c.width - 4, c.height - 2); }

const SheetCells kMenu{MenuArt::kFile,
                       {{"picture", menuPicture},
                        {"picture-margin", menuPictureMargin},
                        {"splash-picture", clearCell},
                        {"story", story},
                        {"story-pressed", storyPressed},
                        {"puzzle", puzzle},
                        {"puzzle-pressed", puzzlePressed},
                        {"ranch", ranch},
                        {"ranch-pressed", ranchPressed},
                        {"options", options},
                        {"options-pressed", optionsPressed},
                        {"profile", profile},
                        {"profile-pressed", profilePressed},
                        {"dashboard", dashboard},
                        {"dashboard-pressed", dashboardPressed},
                        {"store", store},
                        {"store-pressed", storePressed},
                        {"profile-frame", profileFrame},
                        {"lock", lock}}};

// ---------------------------------------------------------------- the shine ("button_wipe.png")

// One frame of the shine: a soft slanted band of light, a fifth further right each frame.
template <int Frame>
void shine(cairo_t* cr, const Cell& c) {
  const double x = 6 + Frame * (c.width - 12) / 4.0;
  cairo_pattern_t* g = cairo_pattern_create_linear(x - 24, 0, x + 24, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 0.95, 0.8);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_new_path(cr);
  cairo_move_to(cr, x - 10, 0);
  cairo_line_to(cr, x + 30, 0);
  cairo_line_to(cr, x + 10, c.height);
  cairo_line_to(cr, x - 30, c.height);
  cairo_close_path(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

const SheetCells kWipe{ButtonWipeArt::kFile, {{"shine-1", shine<0>},
                                              {"shine-2", shine<1>},
                                              {"shine-3", shine<2>},
                                              {"shine-4", shine<3>},
                                              {"shine-5", shine<4>}}};

// ---------------------------------------------------------------- the stump crab

// A crab carrying a tree stump for a shell. Each frame is a phase of its scuttle: the legs swing
// in two alternating sets, the body rocks and the claws wave.
template <int Frame>
void stumpCrab(cairo_t* cr, const Cell& c) {
  const double phase = Frame * M_PI / 3;
  const double cx = StumpCrabArt::kWalk[Frame].centre.x;
  const double cy = c.height - StumpCrabArt::kWalk[Frame].centre.y;
  const double bob = std::sin(phase * 2) * 1.5;
  const Colour shell{0.92, 0.42, 0.22}, shellDark{0.70, 0.24, 0.12};
  // Legs: three a side, two sets swinging against each other.
  for (int side = -1; side <= 1; side += 2) {
    for (int leg = 0; leg < 3; ++leg) {
      const double swing = std::sin(phase + (leg % 2) * M_PI) * 5;
      const double hipX = cx + side * (10 + leg * 6), hipY = cy + 8 + bob;
      const double kneeX = hipX + side * 9 + swing, kneeY = hipY + 2;
      const double footX = kneeX + side * 4 + swing * 0.5, footY = c.height - 3 - (leg == 1 ? 1 : 0);
      for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, hipX, hipY);
        cairo_line_to(cr, kneeX, kneeY);
        cairo_line_to(cr, footX, footY);
        setSource(cr, pass == 0 ? palette::kOutline : shellDark);
        cairo_set_line_width(cr, pass == 0 ? 5 : 2.5);
        cairo_stroke(cr);
      }
    }
  }
  // Body.
  cairo_new_path(cr);
  ellipse(cr, cx, cy + 6 + bob, 26, 11);
  fillShaded(cr, cy - 5, cy + 17, shell, shellDark, 2);
  // Claws waving up.
  for (int side = -1; side <= 1; side += 2) {
    const double wave = std::sin(phase + (side > 0 ? M_PI / 2 : 0)) * 4;
    const double x = cx + side * 32, y = cy - 2 + bob - wave;
    for (int pass = 0; pass < 2; ++pass) {
      cairo_new_path(cr);
      cairo_move_to(cr, cx + side * 20, cy + 4 + bob);
      cairo_line_to(cr, x, y + 6);
      setSource(cr, pass == 0 ? palette::kOutline : shellDark);
      cairo_set_line_width(cr, pass == 0 ? 6 : 3);
      cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + 6);
    cairo_arc(cr, x, y, 6, M_PI * 0.6, M_PI * 2.4);
    cairo_close_path(cr);
    fillShaded(cr, y - 6, y + 6, shell.scaled(1.2), shellDark, 2);
  }
  // The stump on its back: bark sides and a ringed cut top.
  const double sx = cx, sy = cy - 4 + bob;
  cairo_new_path(cr);
  cairo_move_to(cr, sx - 17, sy + 4);
  cairo_line_to(cr, sx - 15, sy - 18);
  cairo_line_to(cr, sx + 15, sy - 18);
  cairo_line_to(cr, sx + 17, sy + 4);
  cairo_close_path(cr);
  fillShaded(cr, sy - 18, sy + 4, palette::kWoodTop, palette::kWoodBottom, 2);
  for (int i = -1; i <= 1; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, sx + i * 8, sy - 14);
    cairo_line_to(cr, sx + i * 9, sy + 2);
    setSource(cr, palette::kWoodBottom.scaled(0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  ellipse(cr, sx, sy - 18, 15, 4.5);
  fillShaded(cr, sy - 22, sy - 14, palette::kDirtTop.scaled(1.1), palette::kDirtTop, 2);
  cairo_new_path(cr);
  ellipse(cr, sx, sy - 18, 8, 2.3);
  setSource(cr, palette::kWoodTop);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // A leafy sprout.
  cairo_new_path(cr);
  ellipse(cr, sx + 6, sy - 25, 4, 2.5);
  setSource(cr, palette::kGrassTop);
  cairo_fill(cr);
  // Eyes on stalks.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_arc(cr, cx + side * 8, cy - 6 + bob, 3, 0, 2 * M_PI);
    rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    setSource(cr, palette::kOutline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx + side * 8 + 1, cy - 6 + bob, 1.3, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

const SheetCells kStumpCrab{StumpCrabArt::kFile, {{"walk-1", stumpCrab<0>},
                                                  {"walk-2", stumpCrab<1>},
                                                  {"walk-3", stumpCrab<2>},
                                                  {"walk-4", stumpCrab<3>},
                                                  {"walk-5", stumpCrab<4>},
                                                  {"walk-6", stumpCrab<5>}}};

// ---------------------------------------------------------------- profiles ("submenu.png")

// The panel: a parchment board titled "Profiles". The slot buttons' own pictures are painted
// over it where the first two slot buttons stand, so both readings agree.
void profilesPanel(cairo_t* cr, const Cell& c) {
  PanelLook look;
  look.shadow = 5;
  panel(cr, 2, 2, c.width - 9, c.height - 9, look);
  lettering(cr, "Profiles", c.width / 2 - 3, 26, 24, palette::kGoldTop, 2);
}

// A slot carries its player's name in white: its highlight stays in the corner above the name.
void slotButton(cairo_t* cr, const Cell& c, bool pressed) {
  buttonBody(cr, c.width, c.height, palette::kWoodTop, palette::kWoodBottom, pressed);
  if (!pressed) highlight(cr, c.width * 0.14, c.height * 0.2, c.width * 0.07, c.height * 0.07);
}
void slot(cairo_t* cr, const Cell& c) { slotButton(cr, c, false); }
void slotPressed(cairo_t* cr, const Cell& c) { slotButton(cr, c, true); }

void deleteButton(cairo_t* cr, const Cell& c, bool pressed) {
  const double r = std::min(c.width, c.height) / 2 - 2, x = c.width / 2, y = c.height / 2 + (pressed ? 1 : 0);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  const Colour red = palette::kGem[4];
  fillShaded(cr, y - r, y + r, pressed ? red : red.scaled(1.3), red.scaled(0.7), 1.5);
  for (int d = -1; d <= 1; d += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - r * 0.45, y - d * r * 0.45);
    cairo_line_to(cr, x + r * 0.45, y + d * r * 0.45);
    rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  }
}
void deleteNormal(cairo_t* cr, const Cell& c) { deleteButton(cr, c, false); }
void deletePressed(cairo_t* cr, const Cell& c) { deleteButton(cr, c, true); }

const SheetCells kSubmenu{SubmenuArt::kFile, {{"panel", profilesPanel},
                                              {"slot", slot},
                                              {"slot-pressed", slotPressed},
                                              {"delete", deleteNormal},
                                              {"delete-pressed", deletePressed}}};

// ---------------------------------------------------------------- loading ("loading.png")

// The backdrop texel: the overlay's one flat night colour, painted round the texel so filtering
// never blends in anything else.
void loadingBackdrop(cairo_t* cr, const Cell&) {
  setSource(cr, palette::kNight);
  cairo_paint(cr);
}

void loadingCaption(cairo_t* cr, const Cell& c) {
  lettering(cr, "loading", c.width / 2, c.height / 2, 17, palette::kGoldTop, 1.5);
}

// A tip's icon: a gem-coloured badge with the power's sign, or the golden gnome for the rest.
template <int Icon>
void tipIcon(cairo_t* cr, const Cell& c) {
  const double x = c.width / 2, y = c.height / 2, r = 14;
  if (Icon == 5) {
    softDisc(cr, x, y, 15, palette::kGoldTop, 0.5);
    drawGnome(cr, x, c.height - 2, 28);
    return;
  }
  const Colour col = palette::kGem[Icon];
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  fillShaded(cr, y - r, y + r, col.scaled(1.35), col.scaled(0.75), 2);
  cairo_new_path(cr);
  switch (Icon) {
    case 0:  // invincibility: a shield
      cairo_move_to(cr, x - 7, y - 7);
      cairo_line_to(cr, x + 7, y - 7);
      cairo_curve_to(cr, x + 7, y + 2, x + 3, y + 6, x, y + 9);
      cairo_curve_to(cr, x - 3, y + 6, x - 7, y + 2, x - 7, y - 7);
      break;
    case 1:  // duck: an arrow down
    case 2:  // jump: an arrow up
    {
      const double d = Icon == 1 ? 1 : -1;
      cairo_move_to(cr, x - 3, y - d * 8);
      cairo_line_to(cr, x + 3, y - d * 8);
      cairo_line_to(cr, x + 3, y);
      cairo_line_to(cr, x + 8, y);
      cairo_line_to(cr, x, y + d * 9);
      cairo_line_to(cr, x - 8, y);
      cairo_line_to(cr, x - 3, y);
      break;
    }
    case 3:  // shoot: a star
      starPath(cr, x, y, 5, 9, 4);
      break;
    default:  // stop time: an hourglass
      cairo_move_to(cr, x - 7, y - 9);
      cairo_line_to(cr, x + 7, y - 9);
      cairo_line_to(cr, x, y);
      cairo_line_to(cr, x + 7, y + 9);
      cairo_line_to(cr, x - 7, y + 9);
      cairo_line_to(cr, x, y);
      break;
  }
  cairo_close_path(cr);
  rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

const SheetCells kLoading{LoadingArt::kFile, {{"backdrop", loadingBackdrop},
                                              {"backdrop-margin", loadingBackdrop},
                                              {"caption", loadingCaption},
                                              {"icon-0", tipIcon<0>},
                                              {"icon-1", tipIcon<1>},
                                              {"icon-2", tipIcon<2>},
                                              {"icon-3", tipIcon<3>},
                                              {"icon-4", tipIcon<4>},
                                              {"icon-5", tipIcon<5>}}};

}  // namespace
}  // namespace art

// The credits roll as the screen lays it out: its lines, its turning backdrop and how far the
// backdrop turns while the lines rise. The layer, the backdrop's painter and the tests read it.
#pragma once

#include <cstdint>

#include "graphics/Geometry.h"

namespace CreditsArt {

struct Colour {
  uint8_t r, g, b;
};
inline constexpr Colour kWhite{255, 255, 255};  // a label's own colour: the names keep it

struct Line {
  const char* text;
  float scale;
  float y;  // before the roll moves every line kDrop points down
  Colour colour;
};

inline constexpr float kLineX = 160;
inline constexpr float kDrop = 480;
inline constexpr int kLineCount = 29;

// The titles' dark reds, the team's a little brighter than the roles'. As the sky turns, the titles
// cross ground that the green closing line crosses later: a title in a red of (127, 0, 0) wants
// ground of luminance 0.235 or more for 3:1, the green ground of 0.205 or less, so no sky could
// serve both. In these reds the roles want 0.165 and the team's title 0.180, under the green's limit.
inline constexpr Colour kTeamTitle{99, 0, 0};
inline constexpr Colour kRoleTitle{90, 0, 0};

namespace detail {
constexpr Line name(const char* text, float y) { return Line{text, 0.6f, y, kWhite}; }
constexpr Line role(const char* text, float scale, float y) { return Line{text, scale, y, kRoleTitle}; }
}  // namespace detail

// The people of the Vondrel team.
inline constexpr Line kLines[kLineCount] = {
    {"iPhone/iPod Development Team", 0.8f, 450, kTeamTitle},
    detail::role("Designer / Producer", 0.7f, 425),
    detail::name("Mira Castellan", 405),
    detail::role("Lead Programmer", 0.7f, 375),
    detail::name("Tobias Wren", 355),
    detail::role("Senior Programmer", 0.7f, 325),
    detail::name("Ines Alvarado", 305),
    detail::role("Lead Artist", 0.7f, 275),
    detail::name("Oskar Lindqvist", 255),
    detail::role("Senior Artist", 0.7f, 225),
    detail::name("Hana Morioka", 205),
    detail::role("Lead Sound Designer", 0.7f, 175),
    detail::name("Dario Ferrante", 155),
    detail::role("Prototype Development Team", 0.9f, 100),
    detail::name("Priya Raman", 80),
    detail::name("Felix Okafor", 60),
    detail::name("Greta Halvorsen", 40),
    detail::name("Luca Bianchi", 20),
    detail::name("Nora Szabo", 0),
    detail::role("Special Thanks To", 0.9f, -50),
    detail::name("Elena Petrova", -70),
    detail::name("Samuel Achebe", -90),
    detail::name("Julia Novak", -110),
    detail::name("The Harbour Street Game Club", -130),
    detail::name("Marta Kowalska", -150),
    detail::role("QA", 0.9f, -200),
    detail::name("Yusuf Demir", -220),
    detail::name("Clara Jensen", -240),
    {"Thanks for Playing!", 0.9f, -280, {0, 255, 0}},
};

// The backdrop: a 512 x 512 picture shown at twice its size, turning clockwise about its centre
// by one degree in each run of kTurnSeconds.
inline constexpr const char* kBackdrop = "creditsbg.pvr";
inline constexpr int kBackdropSize = 512;
inline constexpr Point kBackdropCentre{160, -6.35f};
inline constexpr float kBackdropScale = 2;
inline constexpr float kTurnSeconds = 0.5f;

// Every kStepInterval the lines rise kStep points.
inline constexpr float kStepInterval = 0.025f;
inline constexpr float kStep = 0.5f;

// Degrees the backdrop turns while the lines rise one point. The scroll's timer keeps no remainder
// and the first step of each turn counts no time: at the game's 60 frames a second the timer fires
// every other frame (15 points a second) and a turn lasts 31 frames; a machine held to 30 frames a
// second fires it every frame and turns in 16.
inline constexpr double kTurnPerRiseAt60 = (1.0 / 31) / (kStep / 2);
inline constexpr double kTurnPerRiseAt30 = (1.0 / 16) / kStep;

}  // namespace CreditsArt

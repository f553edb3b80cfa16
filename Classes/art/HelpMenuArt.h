// The rectangles of "helpmenu.png" (512 x 512): the How to Play menu's picture, 256 texels wide
// and drawn at 1.25, its nine topic buttons and its back button, normal and pressed.
#pragma once

#include "art/ArtSheet.h"
#include "art/GempiecesArt.h"

namespace HelpMenuArt {

// The menu reads the picture from row 52; its last 20 rows reach past the sheet, but they fall
// below the screen (the picture is 600 points high at 1.25, centred on a 480-point screen).
inline constexpr Rect kBackground{0, 52, 256, 480};
// The part of the picture the sheet holds.
inline constexpr Rect kPicture{0, 0, 256, 512};
// Drawn at 1.25, the picture's last column is filtered with the next: it goes on two texels.
inline constexpr Rect kPictureMargin{256, 0, 2, 512};

inline constexpr int kTopicCount = 9;
constexpr Rect topic(int i) { return Rect{277, 51.0f * float(i), 117, 50}; }
constexpr Rect topicPressed(int i) { return Rect{395, 51.0f * float(i), 117, 50}; }
// The five power topics (jump, duck, shoot, invincibility, stop time) show their power's gem at
// the button's left; in the pressed look it lies two rows lower, as the whole button does.
inline constexpr int kPowerTopics = 5;
inline constexpr int kTopicGemType[kPowerTopics] = {2, 1, 3, 0, 4};
constexpr GempiecesArt::GemSpot topicGem(int i, bool pressed) {
  return GempiecesArt::GemSpot{5, pressed ? 10.0f : 8.0f, kTopicGemType[i]};
}
inline constexpr Rect kBack{277, 459, 117, 50};
inline constexpr Rect kBackPressed{395, 459, 117, 50};

// The menu's reading of the picture reaches past the sheet and is left out here.
inline constexpr ArtRect kRects[] = {
    {"picture", kPicture},
    {"picture-margin", kPictureMargin},
    {"topic-0", topic(0)},         {"topic-0-pressed", topicPressed(0)},
    {"topic-1", topic(1)},         {"topic-1-pressed", topicPressed(1)},
    {"topic-2", topic(2)},         {"topic-2-pressed", topicPressed(2)},
    {"topic-3", topic(3)},         {"topic-3-pressed", topicPressed(3)},
    {"topic-4", topic(4)},         {"topic-4-pressed", topicPressed(4)},
    {"topic-5", topic(5)},         {"topic-5-pressed", topicPressed(5)},
    {"topic-6", topic(6)},         {"topic-6-pressed", topicPressed(6)},
    {"topic-7", topic(7)},         {"topic-7-pressed", topicPressed(7)},
    {"topic-8", topic(8)},         {"topic-8-pressed", topicPressed(8)},
    {"back", kBack},               {"back-pressed", kBackPressed},
};
inline constexpr ArtSheet kSheet = artSheet("helpmenu.png", 512, 512, kRects);

}  // namespace HelpMenuArt

// The rectangles of "StoryPanels/storytemplate.png" (512 x 512): the story viewer's full-screen
// page template and its forward, back and done buttons, normal and pressed.
#pragma once

#include "art/ArtSheet.h"

namespace StoryTemplateArt {

inline constexpr Rect kTemplate{0, 0, 320, 480};
inline constexpr Rect kForward{408, 1, 84, 36};
inline constexpr Rect kForwardPressed{408, 41, 84, 36};
inline constexpr Rect kBack{322, 1, 84, 36};
inline constexpr Rect kBackPressed{322, 41, 84, 36};
inline constexpr Rect kDone{322, 81, 84, 36};
inline constexpr Rect kDonePressed{408, 81, 84, 36};

inline constexpr ArtRect kRects[] = {
    {"template", kTemplate},       {"forward", kForward}, {"forward-pressed", kForwardPressed},
    {"back", kBack},               {"back-pressed", kBackPressed}, {"done", kDone},
    {"done-pressed", kDonePressed},
};
inline constexpr ArtSheet kSheet = artSheet("StoryPanels/storytemplate.png", 512, 512, kRects);

}  // namespace StoryTemplateArt

// The rectangles of "TutorialPanels/tutorialtemplate.png" (512 x 512): the tutorial viewer's
// full-screen page template and its buttons, laid out as the story template's.
#pragma once

#include "art/ArtSheet.h"
#include "art/StoryTemplateArt.h"

namespace TutorialTemplateArt {

inline constexpr Rect kTemplate = StoryTemplateArt::kTemplate;
inline constexpr Rect kForward = StoryTemplateArt::kForward;
inline constexpr Rect kForwardPressed = StoryTemplateArt::kForwardPressed;
inline constexpr Rect kBack = StoryTemplateArt::kBack;
inline constexpr Rect kBackPressed = StoryTemplateArt::kBackPressed;
inline constexpr Rect kDone = StoryTemplateArt::kDone;
inline constexpr Rect kDonePressed = StoryTemplateArt::kDonePressed;

inline constexpr ArtSheet kSheet =
    artSheet("TutorialPanels/tutorialtemplate.png", 512, 512, StoryTemplateArt::kRects);

}  // namespace TutorialTemplateArt

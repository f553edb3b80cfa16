// Every sheet of named rectangles in the bundle: the art tool paints them from this list and the
// content check holds each rectangle against its image. A new sheet adds its header and a line.
#pragma once

#include "art/ArtSheet.h"
#include "art/HUDArt.h"
#include "art/StoryTemplateArt.h"
#include "art/TutorialTemplateArt.h"

inline constexpr const ArtSheet* kArtSheets[] = {
    &HUDArt::kSheet,
    &StoryTemplateArt::kSheet,
    &TutorialTemplateArt::kSheet,
};

// Every sheet of named rectangles in the bundle: the art tool paints them from this list and the
// content check holds each rectangle against its image. A new sheet adds its header and a line.
#pragma once

#include "art/ArtSheet.h"
#include "art/BatArt.h"
#include "art/BeetleArt.h"
#include "art/BonusesArt.h"
#include "art/ForestTutorialArt.h"
#include "art/GemBoardArt.h"
#include "art/GempiecesArt.h"
#include "art/HUDArt.h"
#include "art/HelpMenuArt.h"
#include "art/MerchantBGArt.h"
#include "art/MerchantBuyArt.h"
#include "art/OptionsArt.h"
#include "art/PickupsArt.h"
#include "art/ProjectilesArt.h"
#include "art/PuzzleModeArt.h"
#include "art/StoryTemplateArt.h"
#include "art/StumpArt.h"
#include "art/TutorialTemplateArt.h"
#include "art/VondrelArt.h"

inline constexpr const ArtSheet* kArtSheets[] = {
    &HUDArt::kSheet,
    &StoryTemplateArt::kSheet,
    &TutorialTemplateArt::kSheet,
    &BonusesArt::kSheet,
    &OptionsArt::kSheet,
    &GempiecesArt::kSheet,
    &GemBoardArt::kSheet,
    &PuzzleModeArt::kSheet,
    &PickupsArt::kSheet,
    &VondrelArt::kSheet,
    &BeetleArt::kSheet,
    &BatArt::kSheet,
    &StumpArt::kSheet,
    &ProjectilesArt::kSheet,
    &ForestTutorialArt::kHeaderSheet,
    &ForestTutorialArt::kPagesSheet,
    &MerchantBGArt::kSheet,
    &MerchantBuyArt::kSheet,
    &HelpMenuArt::kSheet,
};

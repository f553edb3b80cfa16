// Every sheet of named rectangles in the bundle: the art tool paints them from this list and the
// content check holds each rectangle against its image. A new sheet adds its header and a line.
#pragma once

#include "art/ArenaFloorArt.h"
#include "art/ArtSheet.h"
#include "art/BatArt.h"
#include "art/BeetleArt.h"
#include "art/BluflyArt.h"
#include "art/BonusesArt.h"
#include "art/ButtonWipeArt.h"
#include "art/CoinsArt.h"
#include "art/CrittersArt.h"
#include "art/CrystalCrabArt.h"
#include "art/DevuzarArt.h"
#include "art/DozuvArt.h"
#include "art/ForestTutorialArt.h"
#include "art/GameOverScreenArt.h"
#include "art/GemBoardArt.h"
#include "art/GempiecesArt.h"
#include "art/GolemArt.h"
#include "art/HUDArt.h"
#include "art/HelpMenuArt.h"
#include "art/HelpPanelsArt.h"
#include "art/LoadingArt.h"
#include "art/MapBackgroundArt.h"
#include "art/MapIconsArt.h"
#include "art/MenuArt.h"
#include "art/MerchantBGArt.h"
#include "art/MerchantBuyArt.h"
#include "art/OptionsArt.h"
#include "art/PickupsArt.h"
#include "art/PowerLessonsArt.h"
#include "art/ProjectilesArt.h"
#include "art/PuzzleModeArt.h"
#include "art/PuzzleTutorialArt.h"
#include "art/RanchSceneArt.h"
#include "art/RanchTutorialArt.h"
#include "art/SplashArt.h"
#include "art/StoryPanelsArt.h"
#include "art/StoryTemplateArt.h"
#include "art/StumpArt.h"
#include "art/StumpCrabArt.h"
#include "art/SubmenuArt.h"
#include "art/SwallowerArt.h"
#include "art/TitleScreensArt.h"
#include "art/TreeBossArt.h"
#include "art/TutorialTemplateArt.h"
#include "art/VondrelArt.h"

// Each entry points at the sheet its header defines rather than copying it, so a loop over this
// array sees the same table the game reads, and can walk each sheet's rectangles with begin() and
// end() or look one up with find(). The array's length comes from its initializer, so adding a
// sheet takes only its include above and its pointer here. Several headers give more than one
// sheet, such as MapBackgroundArt's four or HelpPanelsArt's eleven, and each one is listed by its
// own name. A sheet missing from this list is not reached through it.
inline constexpr const ArtSheet* kArtSheets[] = {
    &HUDArt::kSheet,
    &StoryTemplateArt::kSheet,
    &TutorialTemplateArt::kSheet,
    &BonusesArt::kSheet,
    &OptionsArt::kSheet,
    // The front end.
    &TitleScreensArt::kSheet,
    &SplashArt::kSheet,
    &MenuArt::kSheet,
    &ButtonWipeArt::kSheet,
    &StumpCrabArt::kSheet,
    &SubmenuArt::kSheet,
    &LoadingArt::kSheet,
    &MapIconsArt::kSheet,
    &MapBackgroundArt::kWorld,
    &MapBackgroundArt::kMeadows,
    &MapBackgroundArt::kForest,
    &MapBackgroundArt::kMines,
    &StoryPanelsArt::kWorldIntro,
    &StoryPanelsArt::kForestIntro,
    &StoryPanelsArt::kEndOfForest,
    &StoryPanelsArt::kEndOfMines,
    // The gem board, the puzzle mode and the story world.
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
    &BluflyArt::kSheet,
    &PowerLessonsArt::kShoot,
    &PowerLessonsArt::kInvincibility,
    &PowerLessonsArt::kStopTime,
    &PowerLessonsArt::kDuck,
    &CoinsArt::kSheet,
    &GameOverScreenArt::kSheet,
    &PuzzleTutorialArt::kHeaderSheet,
    &PuzzleTutorialArt::kPagesSheet,
    // The bosses.
    &DozuvArt::kSheet,
    &DevuzarArt::kSheet,
    &ArenaFloorArt::kSheet,
    &SwallowerArt::kPlantSheet,
    &SwallowerArt::kEaterSheet,
    &TreeBossArt::kSheet,
    &GolemArt::kSheet,
    &CrystalCrabArt::kSheet,
    // The ranch.
    &CrittersArt::kSheet,
    &RanchSceneArt::kSheet,
    &RanchTutorialArt::kHeaderSheet,
    &RanchTutorialArt::kEggsSheet,
    &RanchTutorialArt::kFoodSheet,
    &RanchTutorialArt::kFeedingSheet,
    // The merchant, How to Play.
    &MerchantBGArt::kSheet,
    &MerchantBuyArt::kSheet,
    &HelpMenuArt::kSheet,
    &HelpPanelsArt::kJumpHeader,
    &HelpPanelsArt::kDuckHeader,
    &HelpPanelsArt::kShootHeader,
    &HelpPanelsArt::kStopTimeHeader,
    &HelpPanelsArt::kInvincibilityHeader,
    &HelpPanelsArt::kGnomesHeader,
    &HelpPanelsArt::kJumpPages,
    &HelpPanelsArt::kDuckShootPages,
    &HelpPanelsArt::kStopTimeInvincibilityPages,
    &HelpPanelsArt::kGnomesPages,
    &HelpPanelsArt::kStory1,
    &HelpPanelsArt::kStory2,
    &HelpPanelsArt::kStory3,
};

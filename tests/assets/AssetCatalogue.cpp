/*
 * Lists the names of the game's pictures and sounds, says which pictures form numbered frame runs,
 * and turns names into paths under the test asset folder. The lists hold bare file names with
 * their extensions, and sounds are listed as .wav. To reach the .ogg file, pass a name through
 * playedSoundFile first and then soundPath. Nothing here touches the disk, so finding a missing
 * file is up to the caller.
 */
#include "AssetCatalogue.h"

namespace assets {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. A picture's name must match its file exactly, including the mixed capitals and
// hyphens.
const std::vector<std::string>& pictureNames() {
    static const std::vector<std::string> names = {
        // Main menu, its buttons and the dialogs.
        "mm_BG.png", "mm_logo.png", "mm_light1.png", "mm_light2.png",
        "mm_fan1.png", "mm_fan2.png", "mm_fan3.png", "mm_fan4.png",
        "btnPlay1.png", "btnPlay2.png", "btnFeedBack1.png", "btnFeedBack2.png",
        "btnMoreGames1.png", "btnMoreGames2.png", "btnExit1.png", "btnExit2.png",
        "btnSound1.png", "btnSound2.png", "btnMusic1.png", "btnMusic2.png",
        "EXIT.png", "Feedback.png", "RATE-US.png", "Yes-1.png", "Yes-2.png", "No-1.png", "No-2.png",
        "Feedback-1.png", "Feedback-2.png", "Close-Button.png",
        "Rate-Now-1.png", "Rate-Now-2.png", "Rate-Later-1.png", "Rate-Later-2.png",
        // Shared by the stages.
        "timer_bar.png", "timer_barFrame.png", "particle_spark.png", "Drop.png", "hintHandImage.png",
        "Fly1.png", "Fly2.png", "Fly3.png", "Fly4.png", "Fly5.png", "Fly6.png", "Fly7.png", "Fly8.png", "Fly9.png",
        // Result screen.
        "result_bg.png", "result_highScoreTxt.png", "result_gameOver.png", "result_failed.png", "result_ok.png",
        "result_tissue1.png", "result_tissue2.png", "result_toilet.png",
        "btnNextScene1.png", "btnNextScene2.png", "btnReplay1.png", "btnReplay2.png", "btnHome1.png", "btnHome2.png",
        // The eight stages.
        "sc1_bg.png", "sc1_waterTap.png", "sc1_washText.png", "sc1_hands.png", "sc1_handDust.png",
        "sc2_bg.png", "sc2_unrollText.png", "sc2_tissueStand.png", "sc2_tissue1.png", "sc2_tissue2.png",
        "sc3_bg.png", "sc3_KillInsectText.png", "sc3_insect1.png", "sc3_insect2.png", "sc3_insect3.png",
        "sc3_insect4.png", "sc3_insect5.png", "sc3_insect6.png", "sc3_spray1.png", "sc3_spray2.png",
        "sc3_spray3.png", "sc3_sprayBottle.png",
        "sc4_bg.png", "sc4_openEmptyDoorText.png", "sc4_door1.png", "sc4_door2.png", "sc4_door3.png",
        "sc4_door4.png", "sc4_door5.png", "sc4_emptyDoor.png", "sc4_openDoor.png",
        "sc5_bg.png", "sc5_smashText.png", "sc5_cockroach1.png", "sc5_deadCockroach.png", "sc5_hole.png",
        "sc5_thumb.png",
        "sc6_bg.png", "sc6_dryText.png", "sc6_dryHands.png", "sc6_wetHands.png", "sc6_hotAir1.png",
        "sc6_hotAir2.png",
        "sc7_bg.png", "sc7_toilet1.png", "sc7_innerToilet.png", "sc7_water.png", "sc7_sucker1.png",
        "sc7_sucker2.png", "sc7_wheel.png", "sc7_insect1.png", "sc7_insect2.png", "sc7_insect3.png",
        "sc7_insect4.png", "sc7_insect5.png",
        "sc8_bg.png", "sc8_sortText.png", "sc8_maleCharacter1.png", "sc8_maleCharacter2.png",
        "sc8_femaleCharacter1.png", "sc8_femaleCharacter2.png",
        // The grown-ups' gate.
        "gate_panel.png", "gate_back-1.png", "gate_back-2.png",
        "gate_key0-1.png", "gate_key0-2.png", "gate_key1-1.png", "gate_key1-2.png", "gate_key2-1.png", "gate_key2-2.png",
        "gate_key3-1.png", "gate_key3-2.png", "gate_key4-1.png", "gate_key4-2.png", "gate_key5-1.png", "gate_key5-2.png",
        "gate_key6-1.png", "gate_key6-2.png", "gate_key7-1.png", "gate_key7-2.png", "gate_key8-1.png", "gate_key8-2.png",
        "gate_key9-1.png", "gate_key9-2.png",
        // The browser page's own (its icons, the turn picture, the goodbye screen).
        "web-icon-192.png", "web-icon-512.png", "web-icon-maskable-512.png", "web-turn-device.png",
        "web-goodbye.png", "web-play-again.png",
    };
    return names;
}

// "sound_ButtonClick.wav" and "ButtonClick.wav" are separate entries, as are "sound_Failed.wav"
// and "sound_Fail.wav"; do not merge them as duplicates.
const std::vector<std::string>& soundNames() {
    static const std::vector<std::string> names = {
        "sound_MainMenu.wav", "sound_GamePlay.wav", "sound_GameOver.wav",
        "sound_ButtonClick.wav", "ButtonClick.wav", "sound_Success.wav", "sound_Completed.wav",
        "sound_Failed.wav", "sound_Fail.wav",
        "sound_HandWash.wav", "sound_Shower.wav", "sound_TissueUnroll.wav", "Spray.wav",
        "sound_DoorsMove.wav", "sound_CockroachMove.wav", "sound_CockroachKilled.wav",
        "sound_Dryer.wav", "sound_Sucker.wav", "sound_InsectAppear.wav",
        "sound_CharacterWalk.wav", "sound_RightSort.wav", "sound_WrongSort.wav",
    };
    return names;
}

// Each entry is a name's stem and its number of frames, counted from 1: {"Fly", 9} stands for
// Fly1.png to Fly9.png. The counts must agree with pictureNames. A number at the end does not make
// a family by itself: the sc3_insect pictures and the button pairs are numbered too but are not
// listed here.
const std::vector<FrameFamily>& frameFamilies() {
    static const std::vector<FrameFamily> families = {
        {"Fly", 9}, {"mm_fan", 4}, {"sc3_spray", 3}, {"sc6_hotAir", 2}, {"sc7_sucker", 2},
        {"sc8_maleCharacter", 2}, {"sc8_femaleCharacter", 2},
    };
    return families;
}

// Swaps the last three characters and keeps the dot: "Spray.wav" has 9 characters, the first 6 are
// "Spray.", and the result is "Spray.ogg". The extension is not checked, so the name must end in
// one of three letters.
std::string playedSoundFile(const std::string& wavName) {
    return wavName.substr(0, wavName.size() - 3) + "ogg";
}

// Compares whole .wav names, so ask before converting with playedSoundFile: "sound_GamePlay.ogg"
// gives false. A new music track has to be added here as well as in soundNames.
bool isMusic(const std::string& wavName) {
    return wavName == "sound_MainMenu.wav" || wavName == "sound_GamePlay.wav" || wavName == "sound_GameOver.wav";
}

// The folder is a macro fixed when the tests are built. Wrapping it in std::string makes the first
// + a string concatenation.
std::string imagePath(const std::string& name) {
    return std::string(LOORUSH_TEST_ASSET_DIR) + "/images/" + name;
}

// The name is used as given: soundPath("Spray.wav") ends in "/sounds/Spray.wav", and only a
// converted name leads to the .ogg file.
std::string soundPath(const std::string& name) {
    return std::string(LOORUSH_TEST_ASSET_DIR) + "/sounds/" + name;
}

}  // namespace assets

#pragma once

#include <QColor>
#include <string>

#include "guitestfolder.h"

namespace ordalis::guitest {

// The normal and hover colours of every key bitmap of the phone fixture.
inline const QColor kNormalKeyColour{200, 0, 0};
inline const QColor kHoverKeyColour{0, 160, 0};

// Replaces the phone data of a TestProgramFolder with a set for the phone
// page and its dialogs (all of the Fir family unless said otherwise):
//   Fir-20 (default)  4 accounts; picture 300 x 200 (phone.bmp); hot spots:
//                     LineKey  3 x "linekey"  at left 100, top 40 / 60 / 80,
//                              30 x 12, default type 15
//                     MemoryKey 2 x "memorykey" at left 200, top 40 / 60,
//                              default type 16
//                     ProgramKey "programmable keys" (default type 26) and a
//                              "LineKey" (kind in the wrong case)
//   Oak-30            family Birch, 1 account, one memory-key hot spot, no picture
//   Fir-10            no layout file, no picture
//   Damson-5          1 account
//   Elm-70            2 accounts, firmware "V70"
//   Alder-140         1 account
// Key types (Dsskey.xml): line keys N/A 0, Hidden 13 (not on Fir-20), Line 15;
// memory keys N/A 0, Speed Dial 13, BLF 16; programmable keys N/A 0, History 26.
// Phone settings: languages English, Chinese_S, French; tone sets Custom,
// Australia, China (toneset=2); defaults English, "+8 China(Beijing)",
// pool.ntp.org, dst 2, time format 1, date format 2; zones "+1 Oslo",
// "+8 China(Beijing)", "-5 United States-Eastern Time", "+8 Singapore".
void writePhoneFixture(const TestProgramFolder& folder);

// Model list positions of the fixture's devices.
enum FixtureModel { Fir20 = 0, Oak30, Fir10, Damson5, Elm70, Alder140 };

}    // namespace ordalis::guitest

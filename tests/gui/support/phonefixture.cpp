/*
 * Writes the phone-page data set into a test program folder: a device list, a layout file per
 * device, key-type, time-zone and settings files, and solid-colour BMP pictures. Most texts are
 * fixed raw strings written byte for byte through TestProgramFolder::writeFile. The plain layouts
 * are built per device, and the bitmaps are drawn by QImage and saved directly. writePhoneFixture
 * is the only entry point, and it overwrites whatever the folder already held at those paths.
 */
#include "phonefixture.h"

#include <QImage>
#include <filesystem>

namespace ordalis::guitest {

namespace {

// The items stand in the order that FixtureModel numbers them, with Fir-20 first; defaultDev names
// the same device. Every device except Oak-30 points at the AlderNew family file, and Elm-70 alone
// carries "V70" as last.
const char* const kPhoneConfig = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<phoneconfig version="1" defaultDev="Fir-20" commondir="\resource\Autop\Image\" commonpic="phone.bmp">
	<item dev="Fir-20" dir="\resource\Autop\Image\Fir-20\" config="Fir-20.xml" autopres="\resource\Config\AlderNew.res" last="V1"/>
	<item dev="Oak-30" dir="\resource\Autop\Image\Oak-30\" config="Oak-30.xml" autopres="\resource\Config\Birch.res" last="V2"/>
	<item dev="Fir-10" dir="\resource\Autop\Image\Fir-10\" config="Fir-10.xml" autopres="\resource\Config\AlderNew.res" last="V1"/>
	<item dev="Damson-5" dir="\resource\Autop\Image\Damson-5\" config="Damson-5.xml" autopres="\resource\Config\AlderNew.res" last="V1"/>
	<item dev="Elm-70" dir="\resource\Autop\Image\Elm-70\" config="Elm-70.xml" autopres="\resource\Config\AlderNew.res" last="V70"/>
	<item dev="Alder-140" dir="\resource\Autop\Image\Alder-140\" config="Alder-140.xml" autopres="\resource\Config\AlderNew.res" last="V1"/>
</phoneconfig>
)xml";

// The data counts (4 accounts, 3 line keys, 2 memory keys) match the hot spots below. The second
// program key gives "LineKey" as its name, spelled like the kind's element rather than the
// lower-case "linekey" that the line keys use.
const char* const kFir20Layout = R"xml(<BitMap dev="Fir-20">
	<data AccountNum="4" LineKeyNum="3" MemoryKeyNum="2"/>
	<object>
		<LineKey>
			<item name="linekey" defaultType="15" left="100" top="40" width="30" high="12" normalbmp="n.bmp" hoverbmp="h.bmp" downbmp="d.bmp" note="Click to configure – Line"/>
			<item name="linekey" defaultType="15" left="100" top="60" width="30" high="12" normalbmp="n.bmp" hoverbmp="h.bmp" downbmp="d.bmp" note="Click to configure – Line"/>
			<item name="linekey" defaultType="15" left="100" top="80" width="30" high="12" normalbmp="n.bmp" hoverbmp="h.bmp" downbmp="d.bmp" note="Click to configure – Line"/>
		</LineKey>
		<MemoryKey>
			<item name="memorykey" defaultType="16" left="200" top="40" width="30" high="12" normalbmp="n.bmp" hoverbmp="h.bmp" downbmp="d.bmp" note="Click to configure – Memory"/>
			<item name="memorykey" defaultType="16" left="200" top="60" width="30" high="12" normalbmp="n.bmp" hoverbmp="h.bmp" downbmp="d.bmp" note="Click to configure – Memory"/>
		</MemoryKey>
		<ProgramKey>
			<item key="OK" index="5" name="programmable keys" defaultType="26" left="150" top="150" width="20" high="20" normalbmp="n.bmp" hoverbmp="h.bmp" downbmp="d.bmp" note="Click to configure – OK"/>
			<item key="Odd" index="6" name="LineKey" defaultType="15" left="180" top="150" width="20" high="20" normalbmp="n.bmp" hoverbmp="h.bmp" downbmp="d.bmp" note="Odd key"/>
		</ProgramKey>
	</object>
</BitMap>
)xml";

// Only a memory-key hot spot, whose default type 13 is Speed Dial in the memory-key list of
// kDsskey.
const char* const kOak30Layout = R"xml(<BitMap dev="Oak-30">
	<data AccountNum="1" MemoryKeyNum="1"/>
	<object>
		<MemoryKey>
			<item name="memorykey" defaultType="13" left="10" top="10" width="40" high="20" normalbmp="n.bmp" hoverbmp="h.bmp" downbmp="d.bmp" note="Click to configure – Memory"/>
		</MemoryKey>
	</object>
</BitMap>
)xml";

// A layout with an account count and no hot spots. For example, plainLayout("Elm-70", 2) yields
// <BitMap dev="Elm-70">, a data line with AccountNum="2", an empty <object/> and the closing tag,
// one per line.
std::string plainLayout(const char* device, int accounts) {
    return std::string("<BitMap dev=\"") + device + "\">\n\t<data AccountNum=\"" + std::to_string(accounts) +
           "\"/>\n\t<object/>\n</BitMap>\n";
}

// Values are read per key kind, so 13 is Hidden for line keys but Speed Dial for memory keys;
// dev_no_support marks Hidden as not offered on Fir-20.
const char* const kDsskey = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Dsskey version="1">
	<LineKey><key name="N/A" value="0"/><key name="Hidden" value="13" dev_no_support="Fir-20"/><key name="Line" value="15"/></LineKey>
	<MemoryKey><key name="N/A" value="0"/><key name="Speed Dial" value="13"/><key name="BLF" value="16"/></MemoryKey>
	<ProgramKey><key name="N/A" value="0"/><key name="History" value="26"/></ProgramKey>
	<ExpKey><key name="N/A" value="0"/></ExpKey>
</Dsskey>
)xml";

const char* const kAutoDst = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<DSTData version="1">
	<DST szTime="+1" szZone="Oslo"/>
	<DST szTime="+8" szZone="China(Beijing)"/>
	<DST szTime="-5" szZone="United States-Eastern Time"/>
	<DST szTime="+8" szZone="Singapore"/>
</DSTData>
)xml";

// An INI-style text: the language and tone-set sections list comma-separated choices, and
// [default] gives the starting values, toneset=2 among them.
const char* const kPhoneSetting = R"xml([language]
description=English,Chinese_S,French

[toneSet]
country=Custom,Australia,China

[default]
lang=English
timezone=+8
timezonename=China(Beijing)
ntpserver=pool.ntp.org
dst=2
timeformat=1
dateformat=2
toneset=2
)xml";

// Draws a single-colour RGB32 picture of the given size and saves it as BMP. It makes the parent
// folders itself because it writes through QImage, not through writeFile.
void writeBitmap(const TestProgramFolder& folder, const std::string& relative, QSize size, const QColor& colour) {
    const std::filesystem::path file = folder.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.save(QString::fromStdString(file.string()), "BMP");
}

}    // namespace

void writePhoneFixture(const TestProgramFolder& folder) {
    folder.writeFile("resource/Autop/Image/PhoneConfig.xml", kPhoneConfig);
    folder.writeFile("resource/Autop/Image/Fir-20/Fir-20.xml", kFir20Layout);
    folder.writeFile("resource/Autop/Image/Oak-30/Oak-30.xml", kOak30Layout);
    // Fir-10 is left without a layout file; remove does nothing when the file is already absent.
    std::filesystem::remove(folder.path() / "resource/Autop/Image/Fir-10/Fir-10.xml");
    folder.writeFile("resource/Autop/Image/Damson-5/Damson-5.xml", plainLayout("Damson-5", 1));
    folder.writeFile("resource/Autop/Image/Elm-70/Elm-70.xml", plainLayout("Elm-70", 2));
    folder.writeFile("resource/Autop/Image/Alder-140/Alder-140.xml", plainLayout("Alder-140", 1));
    folder.writeFile("resource/Autop/Config/Dsskey.xml", kDsskey);
    folder.writeFile("resource/Autop/Config/AutoDST.xml", kAutoDst);
    folder.writeFile("resource/Autop/Config/phonesetting.cfg", kPhoneSetting);

    // Only Fir-20 gets a phone picture, 300 x 200; no other device gets one.
    writeBitmap(folder, "resource/Autop/Image/Fir-20/phone.bmp", {300, 200}, QColor(40, 40, 40));
    for (const char* device : {"Fir-20", "Oak-30"}) {
        const std::string dir = std::string("resource/Autop/Image/") + device + "/";
        // Every hot-spot image of both devices is 30 x 12, in kNormalKeyColour and
        // kHoverKeyColour, with the pressed image drawn blue.
        writeBitmap(folder, dir + "n.bmp", {30, 12}, kNormalKeyColour);
        writeBitmap(folder, dir + "h.bmp", {30, 12}, kHoverKeyColour);
        writeBitmap(folder, dir + "d.bmp", {30, 12}, QColor(0, 0, 200));
    }
}

}    // namespace ordalis::guitest

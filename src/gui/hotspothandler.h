#pragma once

namespace ordalis {

// What a click on a key hot spot of the phone page hands over: which dialog,
// the key's position within its group (from 0: the n-th line-key hot spot is
// line key n + 1) and the position of the hot spot's default type among the
// key types of its kind for the current device (-1 when it has none).
struct HotSpotClick {
    enum class Kind { LineKey, MemoryKey, ProgrammableKey };
    Kind kind = Kind::LineKey;
    int keyPosition = 0;
    int defaultTypePosition = -1;
};

// Opens the key dialog a hot spot asks for; the phone page calls it and the
// key dialogs implement it. Counts (keys, accounts) come from the current device.
class HotSpotHandler {
public:
    virtual ~HotSpotHandler() = default;
    virtual void openHotSpot(const HotSpotClick& click) = 0;
};

}    // namespace ordalis

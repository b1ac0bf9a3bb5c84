// The one per-user setting: the animation timer's period in milliseconds, kept
// by the application object under its settings key.
#pragma once

const char kSettingsSection[] = "Settings";
const char kSpeedEntry[] = "Speed";
const int kDefaultSpeed = 15;
// The settings dialog's slider runs from the fastest period to the slowest.
const int kFastestSpeed = 1;
const int kSlowestSpeed = 101; // not 100, on purpose: the range the slider has always had

// A stored period outside the slider's range is taken as the nearest end of it, as
// the dialog shows it; the timer would never fire at -1 (0xFFFFFFFF) or 0x7FFFFFFF.
inline int SpeedInSliderRange(int nSpeed) {
    if (nSpeed < kFastestSpeed)
        return kFastestSpeed;
    return nSpeed > kSlowestSpeed ? kSlowestSpeed : nSpeed;
}

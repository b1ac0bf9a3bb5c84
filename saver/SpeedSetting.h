// The one per-user setting: the animation timer's period in milliseconds, kept
// by the application object under its settings key.
#pragma once

const char kSettingsSection[] = "Settings";
const char kSpeedEntry[] = "Speed";
const int kDefaultSpeed = 15;

// What quibel-bench and its native counterpart share: the saver's title and stored
// Speed, how many runs they time, their figure lines, and the look into the message
// queue between runs.
#pragma once

#include "ProductInfo.h"
#include "TickReplay.h"

#include <vector>

class CWinApp;

namespace bench {

// The application object's title; its settings key is MAKER_NAME's, as the saver's.
const char kTitle[] = "Quibel Configuration Screen Saver";

const int kRounds = 8;
const int kTickRuns = 250; // per round and kind
const int kFullRuns = 25;  // per round and kind

// The Speed stored for the saver, as the saver reads it.
int StoredSpeed(CWinApp& app);

// One "name value" line.
void Print(const char* pszName, double dValue);
// A line "PREFIX_GROUP_us MEDIAN" for each group of the tick's calls.
void PrintParts(const char* pszPrefix, const PartSamples& parts);

// The lines of a run of timer 999 at the given Speed: the times of its ticks (in
// microseconds) over so many seconds.
void PrintTimerFigures(int nSpeed, const std::vector<double>& ticks, double dSeconds);

// Dispatches every waiting message; FALSE on WM_QUIT. A look into an empty queue is
// also where the system (natively: the window layer) exchanges with the display.
BOOL DispatchWaiting();

} // namespace bench

// Palette calls that a memory context and a window's context answer alike, each run
// as one sequence with its checks, for the conformance suite and the window tests.
#pragma once

#include "DC.h"

namespace conformance {

// Two palettes selected in turn as foreground palettes, then the default one back:
// each selection gives the palette it replaced; a null palette selects nothing.
void ExpectSelectPaletteToReturnThePrevious(CDC& dc);

// A new palette realised, the same again, then another one: on a palette display the
// first and the last map entries and the second maps none; on a true-colour display
// none maps anything.
void ExpectRealizePaletteToCountTheEntriesMappedAnew(CDC& dc);

} // namespace conformance

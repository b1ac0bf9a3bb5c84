// Damaged copies of a packed 8-bit DIB, made deterministically: cut short at many
// offsets, header fields set to extreme values, sizes that lie, RLE8 streams that
// overrun rows and the picture or never end, and bytes changed at pseudo-random
// places. Each carries what a load of it must give, from memory (exactly its
// bytes) and from a file (a file header followed by its bytes).
#pragma once

#include "Object.h"

#include <string>
#include <vector>

namespace mutants {

typedef std::vector<BYTE> Bytes;

enum class Outcome { Loads, Refused, Either };

struct Mutant {
    std::string name;
    Bytes bytes;
    Outcome memory;
    Outcome file;
    // TRUE when the bytes are an RLE8 picture whose pixel data reaches the decoder.
    bool bRle8Stream;
};

// How densely each family samples its offsets: 1 takes every one, n every n-th.
// Cuts at every header and colour-table offset are always made.
struct Density {
    size_t nPixelCutStep;   // pixel offsets to cut the data at
    size_t nTrueCutStep;    // cuts whose biSizeImage is set to what is left
    size_t nStreamCodeStep; // RLE8 codes at which the stream is damaged
    size_t nRandomCount;    // inputs with bytes changed at random places
};

// Every damaged copy of base, a whole packed DIB as the program's resources hold it
// (header of 40 bytes, 256 colours, biSizeImage set), named after label.
std::vector<Mutant> MakeMutants(const Bytes& base, const std::string& label,
                                const Density& density);

// The same picture uncompressed (BI_RGB, bottom-up rows padded to 4 bytes), or
// nothing when base does not decode.
Bytes Uncompressed(const Bytes& base);

// Pictures of other depths and top-down pictures made from base's size.
std::vector<Mutant> MakeOtherFormats(const Bytes& base, const std::string& label);

// The header read from bytes that hold at least 40 of them.
BITMAPINFOHEADER HeaderOf(const Bytes& bytes);

// TRUE when the bytes hold a whole header of biSize (at least 40) bytes.
bool HasCompleteHeader(const Bytes& bytes);

const char* OutcomeName(Outcome outcome);

} // namespace mutants

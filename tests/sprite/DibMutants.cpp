#include "DibMutants.h"
#include "DibBuilder.h"
#include "DibIndices.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdint>
#include <cstring>

namespace mutants {

namespace {

const size_t kHeaderSize = sizeof(BITMAPINFOHEADER);
const size_t kTableSize = 256 * sizeof(RGBQUAD);
const size_t kPixelStart = kHeaderSize + kTableSize;

struct Field {
    const char* name;
    size_t offset;
    size_t size;
};

const Field kFields[] = {
    {"biSize", 0, 4},       {"biWidth", 4, 4},          {"biHeight", 8, 4},
    {"biPlanes", 12, 2},    {"biBitCount", 14, 2},      {"biCompression", 16, 4},
    {"biSizeImage", 20, 4}, {"biXPelsPerMeter", 24, 4}, {"biYPelsPerMeter", 28, 4},
    {"biClrUsed", 32, 4},   {"biClrImportant", 36, 4},
};

const DWORD kExtremes[] = {0, 0xFFFFFFFFu, 1, 65535, 65536, INT_MAX};

// What a test needs to know of the undamaged picture.
struct Base {
    const Bytes& bytes;
    BITMAPINFOHEADER header;
    bool bRle8;
    DWORD nPixelBytes; // the data after the colour table
    DWORD nRowBytes;   // what uncompressed rows of this size take
};

Base Describe(const Bytes& bytes) {
    BITMAPINFOHEADER header = HeaderOf(bytes);
    DWORD nStride = (static_cast<DWORD>(header.biWidth) + 3) / 4 * 4;
    return {bytes, header, header.biCompression == BI_RLE8,
            static_cast<DWORD>(bytes.size() - kPixelStart),
            nStride * static_cast<DWORD>(header.biHeight)};
}

std::string Hex(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%lX", static_cast<unsigned long>(value));
    return text;
}

void Store(Bytes& bytes, size_t offset, size_t size, DWORD value) {
    if (size == 2) {
        WORD word = static_cast<WORD>(value);
        std::memcpy(&bytes[offset], &word, 2);
    } else {
        std::memcpy(&bytes[offset], &value, 4);
    }
}

Bytes WithSizeImage(Bytes bytes, DWORD nSizeImage) {
    Store(bytes, 20, 4, nSizeImage);
    return bytes;
}

Bytes Cut(const Bytes& bytes, size_t nSize) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nSize));
}

Bytes Stream(const Bytes& bytes) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(kPixelStart), bytes.end());
}

// The base's header and colours in front of another stream, biSizeImage its length.
Bytes WithStream(const Bytes& base, const Bytes& stream) {
    Bytes bytes = Cut(base, kPixelStart);
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    return WithSizeImage(bytes, static_cast<DWORD>(stream.size()));
}

class Collector {
public:
    Collector(const std::string& label, std::vector<Mutant>& out) : m_label(label), m_out(out) {}

    void Add(const std::string& name, Bytes bytes, Outcome memory, Outcome file,
             bool bRle8Stream = false) {
        m_out.push_back({m_label + " " + name, std::move(bytes), memory, file, bRle8Stream});
    }
    void Add(const std::string& name, Bytes bytes, Outcome both) {
        Add(name, std::move(bytes), both, both);
    }
    void AddStream(const std::string& name, const Bytes& base, const Bytes& stream) {
        Outcome outcome = stream.empty() ? Outcome::Refused : Outcome::Loads;
        Add(name, WithStream(base, stream), outcome, outcome, !stream.empty());
    }

private:
    std::string m_label;
    std::vector<Mutant>& m_out;
};

// Cuts at every header and colour-table offset, at every step-th pixel offset and at
// the last eight: the header still claims the whole picture.
void AddCuts(Collector& add, const Base& base, size_t nStep) {
    size_t nSize = base.bytes.size();
    for (size_t n = 0; n < kPixelStart; ++n)
        add.Add("cut at " + std::to_string(n), Cut(base.bytes, n), Outcome::Refused);
    for (size_t n = kPixelStart; n + 8 < nSize; n += nStep)
        add.Add("cut at " + std::to_string(n), Cut(base.bytes, n), Outcome::Refused);
    for (size_t n = nSize - 8; n < nSize; ++n)
        add.Add("cut at " + std::to_string(n), Cut(base.bytes, n), Outcome::Refused);
}

// Streams cut short whose biSizeImage says exactly what is left: no end of bitmap.
void AddTrueCuts(Collector& add, const Base& base, size_t nStep) {
    Bytes stream = Stream(base.bytes);
    for (size_t n = 1; n < stream.size(); n += nStep)
        add.AddStream("stream cut at " + std::to_string(n), base.bytes, Cut(stream, n));
}

Outcome WidthOrHeightOutcome(const Base& base, LONG value, bool bWidth) {
    if (value < 1 || value > 65535)
        return Outcome::Refused;
    if (base.bRle8)
        return Outcome::Loads;
    std::uint64_t nStride = bWidth ? (std::uint64_t(value) + 3) / 4 * 4
                                   : (std::uint64_t(base.header.biWidth) + 3) / 4 * 4;
    std::uint64_t nRows = bWidth ? std::uint64_t(base.header.biHeight) : std::uint64_t(value);
    return nStride * nRows <= base.nPixelBytes ? Outcome::Loads : Outcome::Refused;
}

Outcome CompressionOutcome(const Base& base, DWORD value) {
    if (value == BI_RLE8)
        return Outcome::Loads;
    if (value == BI_RGB)
        return base.nRowBytes <= base.nPixelBytes ? Outcome::Loads : Outcome::Refused;
    return Outcome::Refused;
}

// From memory the copy ends after biSizeImage bytes of pixels (the estimate for 0);
// from a file the pixels run to its end, and biSizeImage must only fit in them.
void SizeImageOutcomes(const Base& base, DWORD value, Outcome& memory, Outcome& file) {
    if (base.bRle8) {
        memory = file = value != 0 && value <= base.nPixelBytes ? Outcome::Loads : Outcome::Refused;
        return;
    }
    file = value <= base.nPixelBytes ? Outcome::Loads : Outcome::Refused;
    std::uint64_t nCopied = value;
    if (value == 0)
        nCopied =
            (std::uint64_t(base.header.biWidth) + 7) / 8 * 8 * std::uint64_t(base.header.biHeight);
    memory =
        file == Outcome::Loads && nCopied >= base.nRowBytes ? Outcome::Loads : Outcome::Refused;
}

void FieldOutcomes(const Base& base, const Field& field, DWORD value, Outcome& memory,
                   Outcome& file) {
    std::string name = field.name;
    memory = file = Outcome::Loads;
    if (name == "biSize" || name == "biBitCount")
        memory = file = Outcome::Refused;
    else if (name == "biWidth" || name == "biHeight")
        memory = file = WidthOrHeightOutcome(base, static_cast<LONG>(value), name == "biWidth");
    else if (name == "biCompression")
        memory = file = CompressionOutcome(base, value);
    else if (name == "biSizeImage")
        SizeImageOutcomes(base, value, memory, file);
    else if (name == "biClrUsed")
        memory = file = value <= 256 ? Outcome::Loads : Outcome::Refused;
}

void AddFieldValues(Collector& add, const Base& base) {
    for (const Field& field : kFields) {
        for (DWORD value : kExtremes) {
            Bytes bytes = base.bytes;
            Store(bytes, field.offset, field.size, value);
            DWORD stored = field.size == 2 ? (value & 0xFFFF) : value;
            Outcome memory, file;
            FieldOutcomes(base, field, stored, memory, file);
            bool bStream =
                base.bRle8 || (field.name == std::string("biCompression") && stored == BI_RLE8);
            add.Add(std::string(field.name) + " = " + Hex(value), bytes, memory, file,
                    bStream && memory == Outcome::Loads);
        }
    }
}

// biSize claiming more or less than the header holds, and larger headers that are true.
void AddHeaderSizes(Collector& add, const Base& base) {
    for (DWORD nClaim : {12u, 36u, 39u, 41u, 44u, 64u, 108u, 124u, 1064u}) {
        Bytes bytes = base.bytes;
        Store(bytes, 0, 4, nClaim);
        add.Add("biSize " + std::to_string(nClaim) + " over a 40-byte header", bytes,
                Outcome::Refused);
    }
    for (DWORD nTrue : {44u, 52u, 56u, 64u, 108u, 124u}) {
        Bytes bytes = base.bytes;
        bytes.insert(bytes.begin() + kHeaderSize, nTrue - kHeaderSize, 0);
        Store(bytes, 0, 4, nTrue);
        add.Add("true header of " + std::to_string(nTrue), bytes, Outcome::Loads, Outcome::Loads,
                base.bRle8);
    }
    for (size_t nExtra : {4u, 68u}) {
        // The colours and pixels start nExtra bytes later than biSize says.
        Bytes bytes = base.bytes;
        bytes.insert(bytes.begin() + kHeaderSize, nExtra, 0x5A);
        add.Add("biSize 40 over a header of " + std::to_string(40 + nExtra), bytes, Outcome::Loads,
                Outcome::Loads, base.bRle8);
    }
}

void AddSizeImageLies(Collector& add, const Base& base) {
    DWORD nSize = base.header.biSizeImage;
    for (DWORD nLess :
         {nSize - 1, nSize - 2, nSize - 3, nSize / 2, nSize / 3, DWORD(2), DWORD(1)}) {
        Outcome memory, file;
        SizeImageOutcomes(base, nLess, memory, file);
        add.Add("biSizeImage " + std::to_string(nLess) + " of " + std::to_string(nSize),
                WithSizeImage(base.bytes, nLess), memory, file, base.bRle8);
    }
    for (DWORD nMore :
         {nSize + 1, nSize + 2, nSize + 255, nSize * 2, DWORD(INT_MAX), DWORD(0xFFFFFFFF)})
        add.Add("biSizeImage " + std::to_string(nMore) + " of " + std::to_string(nSize),
                WithSizeImage(base.bytes, nMore), Outcome::Refused);
    for (DWORD nTrailing : {0u, 1u, 2u, 1000u}) {
        Bytes bytes = WithSizeImage(base.bytes, nSize + nTrailing);
        bytes.resize(bytes.size() + nTrailing, 0xCD);
        add.Add("biSizeImage and data " + std::to_string(nTrailing) + " bytes longer", bytes,
                Outcome::Loads, Outcome::Loads, base.bRle8);
    }
}

// Where each RLE8 code of the stream begins, up to its end of bitmap.
std::vector<size_t> CodeStarts(const Bytes& stream) {
    std::vector<size_t> starts;
    size_t i = 0;
    while (i + 1 < stream.size()) {
        starts.push_back(i);
        BYTE nCount = stream[i];
        BYTE nCode = stream[i + 1];
        i += 2;
        if (nCount != 0)
            continue;
        if (nCode == 1)
            break;
        if (nCode == 2)
            i += 2;
        else if (nCode > 2)
            i += (nCode + 1u) & ~1u;
    }
    return starts;
}

Bytes Spliced(const Bytes& stream, size_t at, const Bytes& inserted) {
    Bytes bytes = Cut(stream, at);
    bytes.insert(bytes.end(), inserted.begin(), inserted.end());
    bytes.insert(bytes.end(), stream.begin() + static_cast<std::ptrdiff_t>(at), stream.end());
    return bytes;
}

Bytes EndedWith(const Bytes& stream, size_t at, const Bytes& tail) {
    Bytes bytes = Cut(stream, at);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

Bytes Repeated(const Bytes& unit, size_t nTimes) {
    Bytes bytes;
    for (size_t i = 0; i < nTimes; ++i)
        bytes.insert(bytes.end(), unit.begin(), unit.end());
    return bytes;
}

void AddStreamDamage(Collector& add, const Base& base, size_t nStep) {
    Bytes stream = Stream(base.bytes);
    std::vector<size_t> starts = CodeStarts(stream);
    size_t nRowRuns = static_cast<size_t>(base.header.biWidth) / 255 + 2;
    size_t nRows = static_cast<size_t>(base.header.biHeight) + 2;
    Bytes absolute = {0, 255};
    absolute.resize(2 + 256, 0x33);
    for (size_t k = 0; k < starts.size(); k += nStep) {
        size_t at = starts[k];
        std::string where = " at " + std::to_string(at);
        const Bytes& s = stream;
        add.AddStream("runs past the row" + where, base.bytes,
                      Spliced(s, at, Repeated({255, 9}, nRowRuns)));
        add.AddStream("absolute run past the row" + where, base.bytes,
                      Spliced(s, at, Repeated(absolute, nRowRuns)));
        add.AddStream("delta far out" + where, base.bytes, Spliced(s, at, {0, 2, 255, 255}));
        add.AddStream("delta past the right edge" + where, base.bytes,
                      Spliced(s, at, {0, 2, 255, 0}));
        add.AddStream("ends of line past the picture" + where, base.bytes,
                      Spliced(s, at, Repeated({0, 0}, nRows)));
        add.AddStream("no end of bitmap" + where, base.bytes, Cut(s, at));
        add.AddStream("ends inside a code" + where, base.bytes, Cut(s, at + 1));
        add.AddStream("absolute run past the end" + where, base.bytes,
                      EndedWith(s, at, {0, 200, 1, 2, 3}));
        add.AddStream("delta at the end" + where, base.bytes, EndedWith(s, at, {0, 2}));
        add.AddStream("delta with one byte at the end" + where, base.bytes,
                      EndedWith(s, at, {0, 2, 7}));
        for (BYTE value : {BYTE(0), BYTE(2), BYTE(255)}) {
            Bytes changed = s;
            changed[at] = value;
            add.AddStream("count " + std::to_string(value) + where, base.bytes, changed);
            changed = s;
            changed[at + 1] = value;
            add.AddStream("second byte " + std::to_string(value) + where, base.bytes, changed);
        }
    }
    Bytes noEnd = stream;
    noEnd.resize(noEnd.size() - 2);
    add.AddStream("without its end of bitmap", base.bytes, noEnd);
    Bytes lineInstead = stream;
    lineInstead.back() = 0;
    add.AddStream("end of line instead of end of bitmap", base.bytes, lineInstead);
    add.AddStream("twice over", base.bytes, Repeated(stream, 2));
}

// The 32-bit linear congruential generator of Numerical Recipes: the same inputs on
// every run.
class Lcg {
public:
    explicit Lcg(DWORD seed) : m_state(seed) {}
    DWORD Next() {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    size_t Below(size_t n) { return static_cast<size_t>(Next()) % n; }

private:
    DWORD m_state;
};

void AddRandomDamage(Collector& add, const Base& base, size_t nCount, DWORD seed) {
    Lcg random(seed);
    size_t nSize = base.bytes.size();
    for (size_t n = 0; n < nCount; ++n) {
        Bytes bytes = base.bytes;
        size_t nChanges = 1 + random.Below(8);
        std::string name = "random";
        for (size_t c = 0; c < nChanges; ++c) {
            size_t nRegion = random.Below(4);
            size_t at = nRegion == 0   ? random.Below(kHeaderSize)
                        : nRegion == 1 ? kHeaderSize + random.Below(kTableSize)
                                       : kPixelStart + random.Below(nSize - kPixelStart);
            BYTE flip = static_cast<BYTE>(1 + random.Below(255));
            bytes[at] = static_cast<BYTE>(bytes[at] ^ flip);
            name += " " + std::to_string(at) + "^" + std::to_string(flip);
        }
        BITMAPINFOHEADER header = HeaderOf(bytes);
        add.Add(name, bytes, Outcome::Either, Outcome::Either, header.biCompression == BI_RLE8);
    }
}

} // namespace

BITMAPINFOHEADER HeaderOf(const Bytes& bytes) {
    BITMAPINFOHEADER header = {};
    std::memcpy(&header, bytes.data(), std::min(bytes.size(), kHeaderSize));
    return header;
}

bool HasCompleteHeader(const Bytes& bytes) {
    if (bytes.size() < kHeaderSize)
        return false;
    DWORD nHeader = HeaderOf(bytes).biSize;
    return nHeader >= kHeaderSize && nHeader <= bytes.size();
}

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Loads:
        return "loaded";
    case Outcome::Refused:
        return "refused";
    default:
        return "either";
    }
}

std::vector<Mutant> MakeMutants(const Bytes& bytes, const std::string& label,
                                const Density& density) {
    std::vector<Mutant> out;
    Collector add(label, out);
    Base base = Describe(bytes);
    add.Add("undamaged", bytes, Outcome::Loads, Outcome::Loads, base.bRle8);
    AddCuts(add, base, density.nPixelCutStep);
    AddFieldValues(add, base);
    AddHeaderSizes(add, base);
    AddSizeImageLies(add, base);
    if (base.bRle8) {
        AddTrueCuts(add, base, density.nTrueCutStep);
        AddStreamDamage(add, base, density.nStreamCodeStep);
    }
    AddRandomDamage(add, base, density.nRandomCount, 0x9E3779B9u ^ DWORD(bytes.size()));
    return out;
}

Bytes Uncompressed(const Bytes& base) {
    std::vector<BYTE> indices = testsupport::DecodeIndices(base.data(), base.size());
    if (indices.empty())
        return {};
    BITMAPINFOHEADER header = HeaderOf(base);
    size_t nWidth = static_cast<size_t>(header.biWidth);
    size_t nHeight = static_cast<size_t>(header.biHeight);
    size_t nStride = (nWidth + 3) / 4 * 4;
    Bytes bytes = Cut(base, kPixelStart);
    Store(bytes, 16, 4, BI_RGB);
    Store(bytes, 20, 4, static_cast<DWORD>(nStride * nHeight));
    for (size_t row = nHeight; row-- > 0;) {
        auto pRow = indices.begin() + static_cast<std::ptrdiff_t>(row * nWidth);
        bytes.insert(bytes.end(), pRow, pRow + static_cast<std::ptrdiff_t>(nWidth));
        bytes.resize(bytes.size() + nStride - nWidth, 0);
    }
    return bytes;
}

std::vector<Mutant> MakeOtherFormats(const Bytes& base, const std::string& label) {
    std::vector<Mutant> out;
    Collector add(label, out);
    BITMAPINFOHEADER header = HeaderOf(base);
    Bytes topDown = base;
    Store(topDown, 8, 4, static_cast<DWORD>(-header.biHeight));
    add.Add("top-down", topDown, Outcome::Refused);
    // The largest the loader takes, far more than the graphics layer can make: the
    // failure there goes undetected, and the load succeeds.
    Bytes largest = base;
    Store(largest, 4, 4, 65535);
    Store(largest, 8, 4, 65535);
    add.Add("65535 x 65535", largest, Outcome::Loads, Outcome::Loads, true);
    Bytes flat = Uncompressed(base);
    if (!flat.empty()) {
        DWORD nStride = (static_cast<DWORD>(header.biWidth) + 3) / 4 * 4;
        Bytes flipped = Cut(flat, kPixelStart);
        for (LONG row = header.biHeight - 1; row >= 0; --row) {
            auto pRow = flat.begin() + static_cast<std::ptrdiff_t>(kPixelStart + row * nStride);
            flipped.insert(flipped.end(), pRow, pRow + nStride);
        }
        Store(flipped, 8, 4, static_cast<DWORD>(-header.biHeight));
        add.Add("uncompressed top-down", flipped, Outcome::Refused);
    }
    for (WORD nBits : {WORD(1), WORD(4), WORD(16), WORD(24), WORD(32)}) {
        Bytes bytes = base;
        Store(bytes, 14, 2, nBits);
        add.Add("header of " + std::to_string(nBits) + " bits", bytes, Outcome::Refused);
    }
    for (WORD nBits : {WORD(1), WORD(4), WORD(24), WORD(32)}) {
        Bytes picture = dib::PackedOfDepth(header.biWidth, header.biHeight, nBits);
        std::string name = std::to_string(nBits) + "-bit picture";
        add.Add(name, picture, Outcome::Refused);
        for (size_t n :
             {size_t(39), size_t(40), size_t(41), picture.size() / 2, picture.size() - 1})
            add.Add(name + " cut at " + std::to_string(n), Cut(picture, n), Outcome::Refused);
    }
    return out;
}

} // namespace mutants

// Natively a realisation that the system palette's state makes pointless is not made
// again (SystemPalette.h); it must give what making it gives. Each sequence of
// realisations runs twice: with the same palette objects throughout, which can take
// that shortcut, and with a fresh copy of the palette at each step (its last mapping
// carried over, no memory of where it was realised), which cannot. After every step the
// count, the palette's mapping and the system palette must be the same in both.
#include "gdi/Palette.h"
#include "gdi/SystemPalette.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// 236 colours of a seed, between the static ones as a saver's palette has them; with
// bNoCollapse every tenth is PC_NOCOLLAPSE.
std::vector<PALETTEENTRY> ArtEntries(int nSeed, bool bNoCollapse = false) {
    std::vector<PALETTEENTRY> entries;
    for (int i = 0; i < 236; ++i) {
        const BYTE flags = bNoCollapse && i % 10 == 0 ? PC_NOCOLLAPSE : 0;
        entries.push_back(PALETTEENTRY{static_cast<BYTE>(i * 7 + nSeed),
                                       static_cast<BYTE>(i * 13 + 2 * nSeed),
                                       static_cast<BYTE>(255 - i - nSeed), flags});
    }
    return entries;
}

// The art's colours again, in the other order: the window's palette beside the sheet's.
std::vector<PALETTEENTRY> Reversed(std::vector<PALETTEENTRY> entries) {
    return std::vector<PALETTEENTRY>(entries.rbegin(), entries.rend());
}

// Eight of the art's colours and two static ones.
std::vector<PALETTEENTRY> Few(const std::vector<PALETTEENTRY>& art) {
    std::vector<PALETTEENTRY> entries(art.begin() + 100, art.begin() + 108);
    entries.push_back(PALETTEENTRY{255, 255, 255, 0});
    entries.push_back(PALETTEENTRY{0, 0, 0, 0});
    return entries;
}

const std::map<char, std::vector<PALETTEENTRY>>& Palettes() {
    static const std::map<char, std::vector<PALETTEENTRY>> palettes = {
        {'A', ArtEntries(1)},        {'W', Reversed(ArtEntries(1))}, {'C', ArtEntries(90)},
        {'K', ArtEntries(40, true)}, {'F', Few(ArtEntries(1))},      {'G', Few(ArtEntries(90))},
    };
    return palettes;
}

// "A+": palette A in the foreground; "A-": in the background.
struct SequenceCase {
    const char* name;
    std::vector<std::string> steps;
};

const SequenceCase kSequences[] = {
    {"the same palette again", {"A+", "A+", "A+", "A-", "A-"}},
    {"a sheet's palette and the window's in turn, as a tick realises them",
     {"A-", "W+", "A-", "W+", "A-", "W+"}},
    {"another palette between", {"A+", "C+", "A+", "C+"}},
    {"a background palette between", {"A+", "C-", "A+", "C-", "A+"}},
    {"PC_NOCOLLAPSE entries again", {"K+", "K+", "A-", "K+", "K-", "K-"}},
    {"a small palette among the large", {"F+", "A-", "F+", "G-", "F-", "A+", "F-"}},
    {"background palettes until no entry is free", {"C+", "A-", "K-", "A-", "C-", "K-", "A-"}},
};

std::string Describe(const gdi::SystemPalette& system) {
    std::ostringstream text;
    for (int i = 0; i < gdi::kSystemPaletteSize; ++i)
        text << std::hex << system.Colour(i) << ' ';
    return text.str();
}

std::string Describe(const std::vector<BYTE>& mapping) {
    std::ostringstream text;
    for (BYTE index : mapping)
        text << static_cast<int>(index) << ' ';
    return text.str();
}

TEST(SystemPalette, ARealisationNotMadeAgainGivesWhatMakingItGives) {
    for (const SequenceCase& c : kSequences) {
        gdi::SystemPalette kept;
        gdi::SystemPalette fresh;
        std::map<char, std::unique_ptr<gdi::Palette>> keptPalettes;
        std::map<char, std::vector<BYTE>> freshMappings;
        for (const auto& entry : Palettes())
            keptPalettes[entry.first] = std::make_unique<gdi::Palette>(entry.second);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const char id = c.steps[i][0];
            const bool bForeground = c.steps[i][1] == '+';
            gdi::Palette& palette = *keptPalettes[id];
            const UINT nKept = kept.Realize(palette, bForeground);
            gdi::Palette copy(Palettes().at(id));
            copy.SetMapping(freshMappings[id]);
            const UINT nFresh = fresh.Realize(copy, bForeground);
            freshMappings[id] = copy.Mapping();
            const std::string where =
                std::string(c.name) + ", step " + std::to_string(i + 1) + " (" + c.steps[i] + ")";
            EXPECT_EQ(nKept, nFresh) << where << ": entries mapped anew";
            EXPECT_EQ(Describe(palette.Mapping()), Describe(copy.Mapping()))
                << where << ": mapping";
            EXPECT_EQ(Describe(kept), Describe(fresh)) << where << ": system palette";
        }
    }
}

// What the shortcut is for: two palettes of the same colours realised in turn map
// nothing anew once the sheet's has found its colours where the window's put them, so a
// tick's realisations tell no window to repaint.
TEST(SystemPalette, TwoPalettesOfTheSameColoursInTurnMapNothingAnew) {
    gdi::SystemPalette system;
    gdi::Palette sheet(Palettes().at('A'));
    gdi::Palette window(Palettes().at('W'));
    EXPECT_GT(system.Realize(sheet, false), 0u) << "the sheet's palette, first";
    EXPECT_GT(system.Realize(window, true), 0u) << "the window's palette, first";
    EXPECT_GT(system.Realize(sheet, false), 0u) << "the sheet's palette where the window's put it";
    for (int nRound = 1; nRound <= 3; ++nRound) {
        EXPECT_EQ(system.Realize(sheet, false), 0u) << "the sheet's palette, round " << nRound;
        EXPECT_EQ(system.Realize(window, true), 0u) << "the window's palette, round " << nRound;
    }
}

} // namespace

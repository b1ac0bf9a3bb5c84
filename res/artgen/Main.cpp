// artgen OUTPUT-DIRECTORY: draws the program's pictures and writes them as resource files
// (bitmaps, icon, cursor) and as PNG pictures for people to look at.
#include "BmpWriter.h"
#include "FrameSheetPainter.h"
#include "IconWriter.h"
#include "LogoPainter.h"
#include "PngWriter.h"
#include "Quantizer.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kGap = 16;
const Rgb kScreen{0, 0, 0};
const Rgb kCellLine{48, 48, 48};

// The sheet as the saver shows it, on black, with the cell borders drawn where nothing is.
CRgbImage ShowSheet(const CIndexedImage& sheet, int scale) {
    const CRgbImage rgb = sheet.ToRgb(CIndexedImage::kWhiteIndex, kScreen);
    const int cell = sheet.Width() / CFrameSheetPainter::kColumns;
    CRgbImage shown(rgb.Width() * scale, rgb.Height() * scale);
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) {
            const int sx = x / scale;
            const int sy = y / scale;
            const bool border = sx % cell == 0 || sy % cell == 0;
            const bool empty = sheet.Index(sx, sy) == CIndexedImage::kWhiteIndex;
            shown.Set(x, y, border && empty ? kCellLine : rgb.Colour(sx, sy), 255);
        }
    }
    return shown;
}

// Both sheets: the full-screen one, the preview one enlarged four times, and at its size.
CRgbImage Overview(const CIndexedImage& full, const CIndexedImage& preview) {
    const CRgbImage enlarged = ShowSheet(preview, 4);
    const CRgbImage small = ShowSheet(preview, 1);
    CRgbImage picture(full.Width(), full.Height() + enlarged.Height() + small.Height() + 2 * kGap,
                      {24, 24, 24}, 255);
    picture.Paste(ShowSheet(full, 1), 0, 0);
    picture.Paste(enlarged, 0, full.Height() + kGap);
    picture.Paste(small, 0, full.Height() + enlarged.Height() + 2 * kGap);
    return picture;
}

bool WriteSheets(const std::string& dir) {
    const CIndexedImage full = CFrameSheetPainter::Paint(160, 8.0, 4);
    const CIndexedImage preview = CFrameSheetPainter::Paint(40, 2.0, 8);
    return CBmpWriter::Save(full, dir + "/frames_full.bmp") &&
           CBmpWriter::Save(preview, dir + "/frames_preview.bmp") &&
           CPngWriter::Save(Overview(full, preview), dir + "/frames.png");
}

bool WriteLogo(const std::string& dir) {
    const CIndexedImage logo =
        CQuantizer::Quantize(CLogoPainter::Paint(6), CIndexedImage::kLightGreyIndex);
    return CBmpWriter::Save(logo, dir + "/logo.bmp") &&
           CPngWriter::Save(logo.ToRgb(CIndexedImage::kLightGreyIndex, {192, 192, 192}),
                            dir + "/logo.png");
}

// The icons over the dialog grey, side by side, for looking at.
CRgbImage IconSheet(const std::vector<CRgbImage>& icons) {
    CRgbImage sheet(2 * kGap + 32 + 48, 48 + 2 * kGap, {192, 192, 192}, 255);
    int x = kGap / 2;
    for (const CRgbImage& icon : icons) {
        for (int y = 0; y < icon.Height(); ++y) {
            for (int ix = 0; ix < icon.Width(); ++ix) {
                const double a = icon.Coverage(ix, y) / 255.0;
                const Rgb c = icon.Colour(ix, y);
                auto blend = [a](std::uint8_t v) {
                    return static_cast<std::uint8_t>(std::lround(v * a + 192.0 * (1.0 - a)));
                };
                sheet.Set(x + ix, kGap + y, {blend(c.r), blend(c.g), blend(c.b)}, 255);
            }
        }
        x += icon.Width() + kGap;
    }
    return sheet;
}

bool WriteIconAndCursor(const std::string& dir) {
    const std::vector<CRgbImage> icons = {CFrameSheetPainter::PaintIcon(32, 8),
                                          CFrameSheetPainter::PaintIcon(48, 8)};
    return CIconWriter::SaveIcon(icons, dir + "/quibel.ico") &&
           CPngWriter::Save(IconSheet(icons), dir + "/icon.png") &&
           CIconWriter::SaveInvisibleCursor(32, dir + "/invisible.cur");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen OUTPUT-DIRECTORY\n");
        return 2;
    }
    const std::string dir = argv[1];
    if (!WriteSheets(dir) || !WriteLogo(dir) || !WriteIconAndCursor(dir)) {
        std::fprintf(stderr, "artgen: cannot write the pictures in %s\n", dir.c_str());
        return 1;
    }
    return 0;
}

#include "FrameSheetPainter.h"

#include "CubeRenderer.h"
#include "Quantizer.h"

#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBevel = 0.16;
constexpr double kTilt = 0.50; // radians the top leans toward the viewer
constexpr double kRoll = 0.0;  // radians the axis leans sideways
constexpr double kIconSpin = 0.55;

} // namespace

double CFrameSheetPainter::SpinOf(int frame) {
    return (kPi / 2.0) * frame / kFrames;
}

CIndexedImage CFrameSheetPainter::Paint(int cellSize, double margin, int samples) {
    std::vector<double> spins;
    for (int f = 0; f < kFrames; ++f) {
        spins.push_back(SpinOf(f));
    }
    CCubeRenderer renderer(kBevel, kTilt, kRoll);
    renderer.Fit(cellSize, margin, spins);
    CRgbImage sheet(cellSize * kColumns, cellSize * kRows);
    for (int f = 0; f < kFrames; ++f) {
        sheet.Paste(renderer.Render(spins[static_cast<std::size_t>(f)], samples),
                    f % kColumns * cellSize, f / kColumns * cellSize);
    }
    return CQuantizer::Quantize(sheet, CIndexedImage::kWhiteIndex);
}

CRgbImage CFrameSheetPainter::PaintIcon(int size, int samples) {
    CCubeRenderer renderer(kBevel, kTilt, kRoll);
    renderer.Fit(size, 1.0, {kIconSpin});
    return renderer.Render(kIconSpin, samples);
}

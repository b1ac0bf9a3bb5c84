#include "Quantizer.h"

#include "MedianCut.h"

#include <map>

namespace {

constexpr std::size_t kFreeEntries =
    CIndexedImage::kLastFreeIndex - CIndexedImage::kFirstFreeIndex + 1;

std::uint32_t Key(Rgb c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

} // namespace

CIndexedImage CQuantizer::Quantize(const CRgbImage& image, std::uint8_t backgroundIndex) {
    CMedianCut cut;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (IsArt(image, x, y)) {
                cut.Add(image.Colour(x, y));
            }
        }
    }
    const std::vector<Rgb> palette = cut.Palette(kFreeEntries);
    CIndexedImage result(image.Width(), image.Height(), backgroundIndex);
    result.SetStaticColours();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        result.SetColour(static_cast<std::uint8_t>(CIndexedImage::kFirstFreeIndex + i), palette[i]);
    }
    std::map<std::uint32_t, std::uint8_t> chosen;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (!IsArt(image, x, y)) {
                continue;
            }
            const Rgb c = image.Colour(x, y);
            auto found = chosen.find(Key(c));
            if (found == chosen.end()) {
                const auto index = static_cast<std::uint8_t>(CIndexedImage::kFirstFreeIndex +
                                                             CMedianCut::Nearest(palette, c));
                found = chosen.emplace(Key(c), index).first;
            }
            result.SetIndex(x, y, found->second);
        }
    }
    return result;
}

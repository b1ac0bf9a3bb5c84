#include "MedianCut.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint32_t Key(Rgb c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

int SquaredDistance(Rgb a, Rgb b) {
    const int dr = a.r - b.r;
    const int dg = a.g - b.g;
    const int db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

} // namespace

void CMedianCut::Add(Rgb colour) {
    ++m_histogram[Key(colour)];
}

std::vector<Rgb> CMedianCut::Palette(std::size_t maxColours) const {
    std::vector<Entry> entries = Entries();
    std::vector<Box> boxes;
    if (!entries.empty()) {
        boxes.push_back({0, entries.size(), Error(entries, 0, entries.size())});
    }
    while (boxes.size() < maxColours) {
        const std::size_t chosen = LargestSplittable(boxes);
        if (chosen == boxes.size()) {
            break;
        }
        const Box box = boxes[chosen];
        const int axis = WidestAxis(entries, box);
        std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(box.begin),
                         entries.begin() + static_cast<std::ptrdiff_t>(box.end),
                         [axis](const Entry& a, const Entry& b) {
                             return a.channel[static_cast<std::size_t>(axis)] <
                                    b.channel[static_cast<std::size_t>(axis)];
                         });
        const std::size_t split = BestSplit(entries, box);
        boxes[chosen] = {box.begin, split, Error(entries, box.begin, split)};
        boxes.push_back({split, box.end, Error(entries, split, box.end)});
    }
    std::vector<Rgb> palette;
    for (const Box& box : boxes) {
        palette.push_back(Mean(entries, box));
    }
    return palette;
}

std::size_t CMedianCut::Nearest(const std::vector<Rgb>& palette, Rgb colour) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < palette.size(); ++i) {
        if (SquaredDistance(palette[i], colour) < SquaredDistance(palette[best], colour)) {
            best = i;
        }
    }
    return best;
}

std::vector<CMedianCut::Entry> CMedianCut::Entries() const {
    std::vector<Entry> entries;
    for (const auto& [key, count] : m_histogram) {
        entries.push_back(
            {{static_cast<double>((key >> 16) & 0xFFu), static_cast<double>((key >> 8) & 0xFFu),
              static_cast<double>(key & 0xFFu)},
             static_cast<double>(count)});
    }
    return entries;
}

double CMedianCut::Error(const std::vector<Entry>& entries, std::size_t begin, std::size_t end) {
    double count = 0.0;
    std::array<double, 3> sum{};
    double sumSquares = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        count += entries[i].count;
        for (std::size_t c = 0; c < 3; ++c) {
            sum[c] += entries[i].count * entries[i].channel[c];
            sumSquares += entries[i].count * entries[i].channel[c] * entries[i].channel[c];
        }
    }
    if (count == 0.0) {
        return 0.0;
    }
    return sumSquares - (sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]) / count;
}

int CMedianCut::WidestAxis(const std::vector<Entry>& entries, const Box& box) {
    int best = 0;
    double bestSpread = -1.0;
    for (std::size_t c = 0; c < 3; ++c) {
        double low = 255.0;
        double high = 0.0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            low = std::min(low, entries[i].channel[c]);
            high = std::max(high, entries[i].channel[c]);
        }
        if (high - low > bestSpread) {
            bestSpread = high - low;
            best = static_cast<int>(c);
        }
    }
    return best;
}

std::size_t CMedianCut::BestSplit(const std::vector<Entry>& entries, const Box& box) {
    // Running sums from the left; the right side's sums are the totals minus these.
    double totalCount = 0.0;
    std::array<double, 3> totalSum{};
    for (std::size_t i = box.begin; i < box.end; ++i) {
        totalCount += entries[i].count;
        for (std::size_t c = 0; c < 3; ++c) {
            totalSum[c] += entries[i].count * entries[i].channel[c];
        }
    }
    // The squared terms are the same for every split, so only the means matter.
    double count = 0.0;
    std::array<double, 3> sum{};
    std::size_t best = box.begin + 1;
    double bestGain = -1.0;
    for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
        count += entries[i].count;
        double gain = 0.0;
        for (std::size_t c = 0; c < 3; ++c) {
            sum[c] += entries[i].count * entries[i].channel[c];
            const double rest = totalSum[c] - sum[c];
            gain += sum[c] * sum[c] / count + rest * rest / (totalCount - count);
        }
        if (gain > bestGain) {
            bestGain = gain;
            best = i + 1;
        }
    }
    return best;
}

std::size_t CMedianCut::LargestSplittable(const std::vector<Box>& boxes) {
    std::size_t chosen = boxes.size();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const bool splittable = boxes[i].end - boxes[i].begin > 1 && boxes[i].error > 0.0;
        if (splittable && (chosen == boxes.size() || boxes[i].error > boxes[chosen].error)) {
            chosen = i;
        }
    }
    return chosen;
}

Rgb CMedianCut::Mean(const std::vector<Entry>& entries, const Box& box) {
    double count = 0.0;
    std::array<double, 3> sum{};
    for (std::size_t i = box.begin; i < box.end; ++i) {
        count += entries[i].count;
        for (std::size_t c = 0; c < 3; ++c) {
            sum[c] += entries[i].count * entries[i].channel[c];
        }
    }
    auto channel = [&](std::size_t c) {
        return static_cast<std::uint8_t>(std::lround(sum[c] / count));
    };
    return {channel(0), channel(1), channel(2)};
}

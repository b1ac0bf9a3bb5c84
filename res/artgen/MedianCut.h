// Chooses a small set of colours for many: boxes of colour space are split, the box with the
// largest squared error first, at the point along its widest axis that leaves the least error.
#pragma once

#include "Rgb.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class CMedianCut {
public:
    void Add(Rgb colour);
    std::vector<Rgb> Palette(std::size_t maxColours) const;
    // Position in `palette` of the colour nearest to `colour`.
    static std::size_t Nearest(const std::vector<Rgb>& palette, Rgb colour);

private:
    struct Entry {
        std::array<double, 3> channel;
        double count;
    };
    struct Box {
        std::size_t begin;
        std::size_t end;
        double error;
    };

    std::vector<Entry> Entries() const;
    static double Error(const std::vector<Entry>& entries, std::size_t begin, std::size_t end);
    static int WidestAxis(const std::vector<Entry>& entries, const Box& box);
    static std::size_t BestSplit(const std::vector<Entry>& entries, const Box& box);
    static std::size_t LargestSplittable(const std::vector<Box>& boxes);
    static Rgb Mean(const std::vector<Entry>& entries, const Box& box);

    std::map<std::uint32_t, std::uint32_t> m_histogram;
};

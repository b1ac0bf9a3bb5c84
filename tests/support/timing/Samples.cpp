#include "Samples.h"

#include <algorithm>

double CSamples::Quantile(double dFraction) const {
    if (m_values.empty())
        return 0.0;
    std::vector<double> sorted = m_values;
    std::sort(sorted.begin(), sorted.end());
    size_t index = static_cast<size_t>(dFraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

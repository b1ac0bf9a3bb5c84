// Timings of repeated runs of one operation, in microseconds.
#pragma once

#include <vector>

class CSamples {
public:
    void Add(double dMicroseconds) { m_values.push_back(dMicroseconds); }
    // The value below which the given fraction (0 to 1) of the samples lie.
    double Quantile(double dFraction) const;
    double Median() const { return Quantile(0.5); }

private:
    std::vector<double> m_values;
};

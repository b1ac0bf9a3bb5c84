// The RLE8 decoder's calls to its sink: runs and absolute runs cut at the row's end,
// each pixel put once at most, nothing past the data, the picture's top or its end.
#include "CaseName.h"
#include "gdi/Rle8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Writes each call as "x,y:n=i" (a run) or "x,y:[a b c]" (indices), space-separated;
// notes any call outside the picture or over a pixel already put.
class RecordingSink : public gdi::Rle8Sink {
public:
    RecordingSink(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight) {}

    void PutRun(int x, int y, int n, BYTE index) override {
        Check(x, y, n);
        m_calls << Separator() << x << ',' << y << ':' << n << '=' << int(index);
    }
    void PutIndices(int x, int y, const BYTE* pIndices, int n) override {
        Check(x, y, n);
        m_calls << Separator() << x << ',' << y << ":[";
        for (int i = 0; i < n; ++i)
            m_calls << (i > 0 ? " " : "") << int(pIndices[i]);
        m_calls << ']';
    }

    std::string Calls() const { return m_calls.str(); }
    const std::vector<std::string>& Faults() const { return m_faults; }

private:
    const char* Separator() { return m_bFirst ? (m_bFirst = false, "") : " "; }

    void Check(int x, int y, int n) {
        if (n < 1 || x < 0 || x + n > m_nWidth || y < 0 || y >= m_nHeight)
            m_faults.push_back("outside the picture: " + std::to_string(x) + "," +
                               std::to_string(y) + " n " + std::to_string(n));
        for (int i = 0; i < n; ++i)
            if (!m_put.insert({x + i, y}).second)
                m_faults.push_back("put twice: " + std::to_string(x + i) + "," + std::to_string(y));
    }

    int m_nWidth;
    int m_nHeight;
    bool m_bFirst = true;
    std::ostringstream m_calls;
    std::set<std::pair<int, int>> m_put;
    std::vector<std::string> m_faults;
};

struct DecodeCase {
    const char* name;
    std::vector<BYTE> stream;
    size_t nSize; // bytes the decoder may read; 0: the whole stream
    const char* calls;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

// A picture 4 wide and 3 high; rows count from the bottom.
const DecodeCase kCases[] = {
    {"RunsAndEndsOfRows", {4, 1, 0, 0, 2, 2, 2, 3, 0, 1}, 0, "0,0:4=1 0,1:2=2 2,1:2=3"},
    {"AbsoluteRunSkipsItsPadByte", {0, 3, 5, 6, 7, 0, 1, 9, 0, 1}, 0, "0,0:[5 6 7] 3,0:1=9"},
    {"RunPastTheRowEndIsCut", {6, 2, 0, 0, 1, 3, 0, 1}, 0, "0,0:4=2 0,1:1=3"},
    {"RunFromPastTheRowEndPutsNothing", {4, 2, 3, 5, 0, 0, 1, 3, 0, 1}, 0, "0,0:4=2 0,1:1=3"},
    {"AbsoluteRunPastTheRowEndIsCut", {0, 6, 1, 2, 3, 4, 5, 6, 0, 1}, 0, "0,0:[1 2 3 4]"},
    {"DeltaMovesRightAndUp", {1, 2, 0, 2, 1, 1, 2, 3, 0, 1}, 0, "0,0:1=2 2,1:2=3"},
    {"DeltaPastTheTopEndsIt", {2, 2, 0, 2, 0, 7, 1, 3, 0, 1}, 0, "0,0:2=2"},
    {"RowsPastTheTopAreDropped",
     {4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 0, 4, 4, 0, 1},
     0,
     "0,0:4=1 0,1:4=2 0,2:4=3"},
    {"AbsoluteRunCutByTheDataEnd", {0, 4, 7, 8}, 0, "0,0:[7 8]"},
    {"RunCutByTheSizeGiven", {4, 1, 0, 0, 4, 2, 0, 1}, 3, "0,0:4=1"},
    {"EndOfBitmapStops", {2, 1, 0, 1, 2, 2}, 0, "0,0:2=1"},
};

class Rle8Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Rle8Decode, PutsRunsWithinThePictureOnce) {
    const DecodeCase& c = GetParam();
    RecordingSink sink(4, 3);
    gdi::DecodeRle8(c.stream.data(), c.nSize != 0 ? c.nSize : c.stream.size(), 4, 3, sink);
    EXPECT_EQ(sink.Calls(), c.calls) << "the sink's calls";
    for (const std::string& fault : sink.Faults())
        ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Streams, Rle8Decode, testing::ValuesIn(kCases), conformance::CaseName());

} // namespace

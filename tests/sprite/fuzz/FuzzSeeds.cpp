// bitmap_fuzz_seeds FOLDER [BITMAP_FILE...]: writes the bitmap fuzzer's seeds into
// FOLDER: each bitmap file whole and as the packed DIB after its 14-byte file header
// (what LoadFromMemory takes), two small pictures (uncompressed and RLE8) and those
// damaged copies of the small RLE8 one, as the mutation tests make them, that load or
// show the message: larger headers, lying sizes, damaged RLE8 codes, other depths.
#include "DibBuilder.h"
#include "DibMutants.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

typedef std::vector<BYTE> Bytes;

const size_t kFileHeaderSize = 14;
// Sparse enough for about two hundred seeds: the fuzzer explores from there.
const mutants::Density kDensity = {64, 128, 24, 16};

bool WriteSeed(const std::string& strFolder, const std::string& strName, const Bytes& bytes) {
    std::ofstream file(strFolder + "/" + strName, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (file.fail())
        std::fprintf(stderr, "bitmap_fuzz_seeds: cannot write %s/%s\n", strFolder.c_str(),
                     strName.c_str());
    return !file.fail();
}

bool ReadFile(const std::string& strPath, Bytes* pBytes) {
    std::ifstream file(strPath, std::ios::binary);
    pBytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad() && file.is_open();
}

std::string LeafOf(const std::string& strPath) {
    size_t nSlash = strPath.find_last_of('/');
    return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

// A 24 x 10 picture with runs, single pixels and transparent ones.
dib::DibBuilder SmallPicture() {
    dib::DibBuilder picture(24, 10);
    picture.UseStaticColours();
    for (int i = 10; i < 20; ++i)
        picture.SetColour(i, static_cast<BYTE>(i * 11), static_cast<BYTE>(200 - i * 5),
                          static_cast<BYTE>(i * 3));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 24; ++x)
            picture.SetIndex(x, y, static_cast<BYTE>(x < 8 ? 10 + y : (x == y ? 255 : 10 + x % 7)));
    return picture;
}

// A whole header of more than 4 million pixels: such pictures cost a fuzzer's run
// hundreds of megabytes each. They are left for the fuzzer to reach, not seeded.
bool IsHuge(const Bytes& bytes) {
    if (!mutants::HasCompleteHeader(bytes))
        return false;
    BITMAPINFOHEADER header = mutants::HeaderOf(bytes);
    long long nPixels = static_cast<long long>(header.biWidth) * header.biHeight;
    return nPixels > (1LL << 22) || nPixels < -(1LL << 22);
}

// Inputs that load, and the refused ones that show the message; the fuzzer makes
// the plain refusals (cuts and bad fields) itself.
bool IsWorthSeeding(const mutants::Mutant& mutant) {
    if (IsHuge(mutant.bytes))
        return false;
    if (mutant.memory != mutants::Outcome::Refused)
        return true;
    return mutants::HasCompleteHeader(mutant.bytes) &&
           mutants::HeaderOf(mutant.bytes).biBitCount != 8;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bitmap_fuzz_seeds FOLDER [BITMAP_FILE...]\n");
        return 2;
    }
    std::string strFolder = argv[1];
    bool bWritten = true;
    for (int i = 2; i < argc; ++i) {
        Bytes file;
        if (!ReadFile(argv[i], &file) || file.size() <= kFileHeaderSize) {
            std::fprintf(stderr, "bitmap_fuzz_seeds: cannot read %s\n", argv[i]);
            return 1;
        }
        std::string strLeaf = LeafOf(argv[i]);
        bWritten &= WriteSeed(strFolder, strLeaf, file);
        bWritten &= WriteSeed(strFolder, strLeaf + ".dib",
                              Bytes(file.begin() + kFileHeaderSize, file.end()));
    }
    dib::DibBuilder picture = SmallPicture();
    bWritten &= WriteSeed(strFolder, "small-uncompressed.dib", picture.Packed());
    Bytes rle8 = picture.UseRle8().Packed();
    bWritten &= WriteSeed(strFolder, "small-rle8.dib", rle8);

    std::vector<mutants::Mutant> seeds = mutants::MakeMutants(rle8, "small", kDensity);
    std::vector<mutants::Mutant> more = mutants::MakeOtherFormats(rle8, "small");
    seeds.insert(seeds.end(), more.begin(), more.end());
    size_t nWritten = 2 + 2 * static_cast<size_t>(argc - 2);
    for (size_t i = 0; i < seeds.size(); ++i) {
        if (!IsWorthSeeding(seeds[i]))
            continue;
        bWritten &= WriteSeed(strFolder, "mutant-" + std::to_string(i) + ".dib", seeds[i].bytes);
        ++nWritten;
    }
    std::printf("bitmap_fuzz_seeds: %zu seeds in %s\n", nWritten, strFolder.c_str());
    return bWritten ? 0 : 1;
}

// resource_test_cursors FOLDER
// Writes the cursor files of the resource calls' test script into FOLDER: small.cur (one
// image) and two_sizes.cur (the same image, then a larger one). Runs during the build.
//
// A cursor file: reserved 0, type 2 and the image count (16-bit words); for each image its
// width and height (bytes), colour count and a reserved byte, its hot spot (two words),
// its byte count and its offset in the file (32-bit words); then the images, each a DIB
// header of twice the cursor's height, the colours, the XOR image and the one-bit AND
// mask, every row a whole number of 32-bit words, stored from the bottom row up.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Image {
    int nSide;
    int nBitCount;
    int xHot;
    int yHot;
    std::vector<std::uint32_t> colours;
    // Rows from the top down, each as the 32-bit words it is stored as.
    std::vector<std::vector<std::uint32_t>> xorRows;
    std::vector<std::uint32_t> andRows;
};

void Word(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Dword(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Word(out, value & 0xFFFF);
    Word(out, value >> 16);
}

std::vector<std::uint8_t> Dib(const Image& image) {
    std::vector<std::uint8_t> out;
    const std::uint32_t header[] = {40, static_cast<std::uint32_t>(image.nSide),
                                    static_cast<std::uint32_t>(2 * image.nSide)};
    for (std::uint32_t value : header)
        Dword(out, value);
    Word(out, 1);
    Word(out, static_cast<unsigned>(image.nBitCount));
    for (int i = 0; i < 6; ++i)
        Dword(out, 0);
    for (std::uint32_t colour : image.colours)
        Dword(out, colour);
    for (size_t row = image.xorRows.size(); row-- > 0;)
        for (std::uint32_t word : image.xorRows[row])
            Dword(out, word);
    for (size_t row = image.andRows.size(); row-- > 0;)
        Dword(out, image.andRows[row]);
    return out;
}

std::vector<std::uint8_t> CursorFile(const std::vector<Image>& images) {
    std::vector<std::uint8_t> out;
    Word(out, 0);
    Word(out, 2);
    Word(out, static_cast<unsigned>(images.size()));
    std::vector<std::vector<std::uint8_t>> dibs;
    for (const Image& image : images)
        dibs.push_back(Dib(image));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        out.push_back(static_cast<std::uint8_t>(images[i].nSide));
        out.push_back(static_cast<std::uint8_t>(images[i].nSide));
        out.push_back(0);
        out.push_back(0);
        Word(out, static_cast<unsigned>(images[i].xHot));
        Word(out, static_cast<unsigned>(images[i].yHot));
        Dword(out, static_cast<std::uint32_t>(dibs[i].size()));
        Dword(out, offset);
        offset += static_cast<std::uint32_t>(dibs[i].size());
    }
    for (const std::vector<std::uint8_t>& dib : dibs)
        out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

// 16 x 16, one bit, hot spot (3, 5). The top 6 rows are opaque (AND 0); below them the
// AND mask is 1 and the XOR image white (the screen inverted) in columns 0-4 and black
// (the screen unchanged) in columns 5-15. A row's first byte is its leftmost 8 pixels,
// the high bit first.
Image SmallImage() {
    Image image{16, 1, 3, 5, {0x000000, 0xFFFFFF}, {}, {}};
    for (int y = 0; y < 16; ++y) {
        bool bTop = y < 6;
        image.xorRows.push_back({bTop ? 0x00003C3Cu : 0x000000F8u});
        image.andRows.push_back(bTop ? 0x00000000u : 0x0000FFFFu);
    }
    return image;
}

// 32 x 32, four bits, hot spot (16, 15). The AND mask is all ones; index 1 is blue and
// index 2 black like index 0. The top row is index 1 throughout; every other row index 2
// in column 0 and in columns 16-31, index 1 in columns 1-15 (a byte holds two pixels, the
// left one in the high half).
Image LargeImage() {
    Image image{32, 4, 16, 15, {0x000000, 0x0000FF, 0x000000}, {}, {}};
    image.colours.resize(16, 0x808080);
    for (int y = 0; y < 32; ++y) {
        if (y == 0)
            image.xorRows.push_back({0x11111111u, 0x11111111u, 0x11111111u, 0x11111111u});
        else
            image.xorRows.push_back({0x11111121u, 0x11111111u, 0x22222222u, 0x22222222u});
        image.andRows.push_back(0xFFFFFFFFu);
    }
    return image;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file)
        std::fprintf(stderr, "resource_test_cursors: cannot write %s\n", path.c_str());
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: resource_test_cursors FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    bool bWritten = WriteFile(folder + "/small.cur", CursorFile({SmallImage()})) &&
                    WriteFile(folder + "/two_sizes.cur", CursorFile({SmallImage(), LargeImage()}));
    return bWritten ? 0 : 1;
}

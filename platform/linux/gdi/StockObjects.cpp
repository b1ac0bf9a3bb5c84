#include "gdi/Bitmap.h"
#include "gdi/Palette.h"
#include "gdi/PenBrush.h"

#include <array>

namespace gdi {

namespace {

const int kStockCount = DEFAULT_PALETTE + 1;

template <class TObject> HGDIOBJ MakeStock(std::unique_ptr<TObject> pObject) {
    TObject* pStock = Adopt(std::move(pObject));
    pStock->MakeStock();
    return pStock;
}

HGDIOBJ MakeStockObject(int nIndex) {
    switch (nIndex) {
    case WHITE_BRUSH:
        return MakeStock(std::make_unique<Brush>(RGB(255, 255, 255)));
    case LTGRAY_BRUSH:
        return MakeStock(std::make_unique<Brush>(RGB(192, 192, 192)));
    case GRAY_BRUSH:
        return MakeStock(std::make_unique<Brush>(RGB(128, 128, 128)));
    case DKGRAY_BRUSH:
        return MakeStock(std::make_unique<Brush>(RGB(64, 64, 64)));
    case BLACK_BRUSH:
        return MakeStock(std::make_unique<Brush>(RGB(0, 0, 0)));
    case NULL_BRUSH:
        return MakeStock(std::make_unique<Brush>(RGB(0, 0, 0), true));
    case WHITE_PEN:
        return MakeStock(std::make_unique<Pen>(PS_SOLID, 1, RGB(255, 255, 255)));
    case BLACK_PEN:
        return MakeStock(std::make_unique<Pen>(PS_SOLID, 1, RGB(0, 0, 0)));
    case NULL_PEN:
        return MakeStock(std::make_unique<Pen>(PS_NULL, 1, RGB(0, 0, 0)));
    case DEFAULT_PALETTE:
        return DefaultPalette();
    default:
        return nullptr;
    }
}

} // namespace

HGDIOBJ StockObject(int nIndex) {
    static std::array<HGDIOBJ, kStockCount> stock = {};
    if (nIndex < 0 || nIndex >= kStockCount)
        return nullptr;
    HGDIOBJ& hObject = stock[static_cast<size_t>(nIndex)];
    if (hObject == nullptr)
        hObject = MakeStockObject(nIndex);
    return hObject;
}

Bitmap* DefaultBitmap() {
    static Bitmap* pDefault = [] {
        Bitmap* pBitmap = Adopt(std::make_unique<Bitmap>(1, 1, 1));
        pBitmap->MakeStock();
        return pBitmap;
    }();
    return pDefault;
}

} // namespace gdi

HGDIOBJ GetStockObject(int nIndex) {
    return gdi::StockObject(nIndex);
}

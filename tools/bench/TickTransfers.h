// The four transfers of one animation tick, made with the framework's graphics classes
// on contexts kept from tick to tick, with the raster operations and formats of the
// saver window's tick: the dirty rectangle from the background buffer into the back
// buffer (SRCCOPY); the sprite's mask, then its frame, from the frame sheet onto the back
// buffer through a clip region of the sprite's rectangle (SRCERASE both); the dirty
// rectangle from the back buffer to the screen (SRCCOPY). The buffers have the screen's
// size and format. The sprite moves (3, 2) pixels a tick and turns back before it reaches
// an edge, so that every tick moves the same pixels' worth.
// Beside them, for a reference, memcpy of as many bytes as each transfer writes.
#pragma once

#include "Bitmap.h"
#include "DC.h"
#include "Samples.h"
#include "SelectedObject.h"

#include <cstddef>
#include <vector>

struct TransferSamples {
    CSamples background; // background buffer to back buffer
    CSamples mask;       // mask onto the back buffer
    CSamples frame;      // frame onto the back buffer
    CSamples screen;     // back buffer to the screen
    CSamples all;        // the four together
};

// A memory context with one bitmap selected in it for the context's life.
class CKeptContext {
public:
    explicit CKeptContext(CBitmap& bitmap);
    CDC& DC() { return m_dc; }

private:
    CDC m_dc;
    CSelectedObject m_selection;
};

// Where the frame sheet's cells are.
struct SheetGrid {
    SIZE sizeCell;
    int nColumns;
    int nFrames;
};

class CTickTransfers {
public:
    // image and mask: the frame sheet's bitmaps, selected into contexts of their own
    // while this object lives.
    CTickTransfers(CDC& dcScreen, CBitmap& image, CBitmap& mask, const SheetGrid& grid);

    // One tick; FALSE when a transfer failed.
    BOOL Run(TransferSamples* pSamples);
    // The bytes of one tick's four transfers copied with memcpy between two buffers.
    void RunMemcpy(CSamples* pAll);

    // What one tick's transfers write.
    int DirtyWidth() const { return m_rcDirty.right - m_rcDirty.left; }
    int DirtyHeight() const { return m_rcDirty.bottom - m_rcDirty.top; }
    std::size_t BytesWritten() const;

private:
    void Step();
    std::size_t DirtyBytes() const;
    std::size_t SpriteBytes() const;

    CDC& m_dcScreen;
    SIZE m_sizeBuffers;
    std::size_t m_nBytesPerPixel;
    SheetGrid m_grid;
    // Declared before their contexts, so that the contexts go first.
    CBitmap m_bmpBackground;
    CBitmap m_bmpBackBuffer;
    CKeptContext m_background;
    CKeptContext m_backBuffer;
    CKeptContext m_image;
    CKeptContext m_mask;

    POINT m_ptPos = {16, 16};
    SIZE m_velocity = {3, 2};
    int m_nFrame = 0;
    RECT m_rcSprite = {0, 0, 0, 0};
    RECT m_rcDirty = {0, 0, 0, 0};
    POINT m_ptSource = {0, 0};

    std::vector<BYTE> m_copySource;
    std::vector<BYTE> m_copyTarget;
};

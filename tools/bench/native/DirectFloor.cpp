#include "DirectFloor.h"

CDirectFloor::CDirectFloor(const x11::XBackend& backend, const win::Window& window,
                           CTickReplay& replay, const gdi::Bitmap& backBuffer)
    : m_replay(replay), m_backBuffer(backBuffer),
      m_presenter(backend.DisplayHandle(), backend.IdOf(window), backend.FormatOf(window),
                  window.Width(), window.Height()) {}

void CDirectFloor::Run(BOOL bWholeWindow) {
    m_replay.RunMemoryTransfers(bWholeWindow);
    m_presenter.Put(m_backBuffer, m_replay.CopiedRect());
}

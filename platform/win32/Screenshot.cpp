/*
 * Copies a window's rectangle from the screen into a bitmap and writes it as a PNG file through
 * GDI+. SaveWindowPicture lets IntoView shift the window onto the screen where needed, copies the
 * pixels, puts the window back and encodes last. GDI+ is started and shut down within each save.
 */
#include "platform/win32/Screenshot.h"

#include <gdiplus.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/win32/Utf16.h"

namespace platform::win32 {

namespace {

// The screen holds no pixels for the part of a window beyond its edges (they
// copy as black): a window that reaches past them is moved into view for the
// picture. Where it is larger than the screen its top left part is taken.
RECT IntoView(HWND window, const RECT& r) {
    // The virtual screen spans all monitors; its left or top is negative when one lies left of or
    // above the primary.
    const RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                      GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                      GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    const LONG width = r.right - r.left, height = r.bottom - r.top;
    // The outer max lets the left edge win. On a screen from 0 to 1920, a window 800 wide at 1500
    // moves to 1120; one 2500 wide gives -580, then 0, and is cut at 1920 below.
    const LONG left = std::max(screen.left, std::min(r.left, screen.right - width));
    const LONG top = std::max(screen.top, std::min(r.top, screen.bottom - height));
    if (left != r.left || top != r.top) {
        SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // RDW_UPDATENOW has the window and its children painted before the call returns, as the
        // screen is read next.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    return RECT{left, top, std::min(left + width, screen.right), std::min(top + height, screen.bottom)};
}

bool PngEncoder(CLSID& encoder) {
    UINT count = 0, bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
    // Sized in bytes, not by count, because the strings the entries point to lie in the same
    // buffer.
    std::vector<uint8_t> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (std::wstring_view(codecs[i].MimeType) != L"image/png") continue;
        encoder = codecs[i].Clsid;
        return true;
    }
    return false;
}

// The pixels as a compressed PNG file, by the system's own encoder.
bool SavePng(HBITMAP bitmap, const std::string& utf8Path) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
    bool ok = false;
    {
        CLSID png{};
        // The inner scope destroys this object before GdiplusShutdown, after which none may
        // remain.
        Gdiplus::Bitmap picture(bitmap, nullptr);
        ok = PngEncoder(png) && picture.Save(Wide(utf8Path).c_str(), &png, nullptr) == Gdiplus::Ok;
    }
    Gdiplus::GdiplusShutdown(token);
    return ok;
}

}  // namespace

bool SaveWindowPicture(HWND window, const std::string& utf8Path) {
    RECT placed;
    if (!GetWindowRect(window, &placed)) return false;
    const RECT r = IntoView(window, placed);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    bool ok = width > 0 && height > 0;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = ok ? CreateCompatibleBitmap(screen, width, height) : nullptr;
    ok = ok && bitmap;
    if (ok) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        ok = BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY) != 0;
        GdiFlush();
        // GDI+ must not be given a bitmap that is still selected into a DC.
        SelectObject(memory, old);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // Reached after a failed copy too, so a moved window returns to its place.
    if (r.left != placed.left || r.top != placed.top)
        SetWindowPos(window, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ok = ok && SavePng(bitmap, utf8Path);
    if (bitmap) DeleteObject(bitmap);
    return ok;
}

}  // namespace platform::win32

/*
 * Declares by hand the types, constants and entry points through which the plot code starts GDI+,
 * draws on a bitmap or a device context and saves the result as an encoded image. Objects are
 * opaque handles held by pointer; every function returns a status and hands its results back
 * through pointer parameters. GdiplusStartup has to succeed before the other calls are used. What
 * a Create or Clone call hands out goes back through the matching Delete or Dispose call, a
 * graphics object before the image it draws on. The names have C linkage, so the linker does not
 * compare parameter types and a wrong declaration here would show only at run time.
 */
#pragma once
// The few functions of GDI+'s flat interface (gdiplus.dll) the pictures use,
// declared from the system's documentation of that interface.
#include <windows.h>

#include <objidl.h>

namespace plot::gdiplus {

extern "C" {

using GpStatus = int;  // 0 is Ok
inline constexpr GpStatus kOk = 0;
// The handle types stay incomplete and unrelated to the compiler. A bitmap passed as an image, or
// a solid fill passed as a brush, therefore needs a reinterpret_cast at the call.
struct GpGraphics;
struct GpImage;
struct GpBitmap;  // an image
struct GpPen;
struct GpBrush;
struct GpSolidFill;  // a brush
struct GpFontFamily;
struct GpFontCollection;
struct GpFont;
struct GpStringFormat;

// Arrays of these go straight to the library, so the order and the float type of the fields are
// part of the binary interface.
struct GpPointF {
    float X;
    float Y;
};
struct GpRectF {
    float X;
    float Y;
    float Width;
    float Height;
};

// The defaults are a complete request, so a value-initialised object can be passed as it is. The
// flags are the four-byte BOOL; a C++ bool would shift the fields after it.
struct StartupInput {
    UINT32 GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};

// The string pointers lead into the same buffer that GdipGetImageEncoders filled, so they die with
// it. Copy out what is needed, such as Clsid, before releasing the buffer.
struct ImageCodecInfo {
    CLSID Clsid;
    GUID FormatID;
    const WCHAR* CodecName;
    const WCHAR* DllName;
    const WCHAR* FormatDescription;
    const WCHAR* FilenameExtension;
    const WCHAR* MimeType;
    DWORD Flags;
    DWORD Version;
    DWORD SigCount;
    DWORD SigSize;
    const BYTE* SigPattern;
    const BYTE* SigMask;
};

inline constexpr INT kPixelFormat32bppRGB = 0x00022009;
// A pen width given in world units grows and shrinks with the world transform.
inline constexpr int kUnitWorld = 0;
inline constexpr int kUnitPixel = 2;
inline constexpr int kSmoothingModeAntiAlias = 4;
// Moves the sampling by half a pixel, so that whole coordinates fall on pixel edges instead of
// pixel centres.
inline constexpr int kPixelOffsetModeHalf = 4;
inline constexpr int kTextRenderingHintAntiAlias = 4;
inline constexpr int kLineCapFlat = 0;
inline constexpr int kLineCapRound = 2;
inline constexpr int kDashCapFlat = 0;
inline constexpr int kLineJoinBevel = 1;
inline constexpr int kLineJoinRound = 2;
// The even-odd rule: an area that the outline encloses twice stays unfilled.
inline constexpr int kFillModeAlternate = 0;
// The new rectangle takes the place of the current clip instead of being intersected with it.
inline constexpr int kCombineModeReplace = 0;
inline constexpr int kFontStyleRegular = 0;
inline constexpr int kFontStyleBold = 1;
// A prepended transform acts on coordinates before those already set. Translating by (10, 0) and
// then scaling by 2, both prepended, takes the point (1, 1) to (2, 2) and then to (12, 2).
inline constexpr int kMatrixOrderPrepend = 0;

// The output pointer may be null only while SuppressBackgroundThread is FALSE, as it is by
// default.
GpStatus WINAPI GdiplusStartup(ULONG_PTR* token, const StartupInput* input, void* output);

// With a null scan0 the library allocates the pixels itself; otherwise the caller's memory must
// outlive the bitmap.
GpStatus WINAPI GdipCreateBitmapFromScan0(INT width, INT height, INT stride, INT format, BYTE* scan0,
                                          GpBitmap** bitmap);
GpStatus WINAPI GdipBitmapSetResolution(GpBitmap* bitmap, float xdpi, float ydpi);
GpStatus WINAPI GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
GpStatus WINAPI GdipDisposeImage(GpImage* image);
GpStatus WINAPI GdipCreateFromHDC(HDC hdc, GpGraphics** graphics);
GpStatus WINAPI GdipDeleteGraphics(GpGraphics* graphics);
GpStatus WINAPI GdipGraphicsClear(GpGraphics* graphics, UINT32 argb);
GpStatus WINAPI GdipSetSmoothingMode(GpGraphics* graphics, int mode);
GpStatus WINAPI GdipSetPixelOffsetMode(GpGraphics* graphics, int mode);
GpStatus WINAPI GdipSetTextRenderingHint(GpGraphics* graphics, int hint);
// The state value names this save. Restoring it also drops any saves made after it, so nested
// pairs must close in reverse order.
GpStatus WINAPI GdipSaveGraphics(GpGraphics* graphics, UINT* state);
GpStatus WINAPI GdipRestoreGraphics(GpGraphics* graphics, UINT state);
GpStatus WINAPI GdipTranslateWorldTransform(GpGraphics* graphics, float dx, float dy, int order);
GpStatus WINAPI GdipScaleWorldTransform(GpGraphics* graphics, float sx, float sy, int order);
GpStatus WINAPI GdipSetPageUnit(GpGraphics* graphics, int unit);
GpStatus WINAPI GdipSetClipRect(GpGraphics* graphics, float x, float y, float width, float height, int combine);
GpStatus WINAPI GdipResetClip(GpGraphics* graphics);

GpStatus WINAPI GdipCreatePen1(UINT32 argb, float width, int unit, GpPen** pen);
GpStatus WINAPI GdipDeletePen(GpPen* pen);
// The lengths count in pen widths: a dash of 6 units on a pen 2 wide is passed as 3.
GpStatus WINAPI GdipSetPenDashArray(GpPen* pen, const float* dashes, INT count);
GpStatus WINAPI GdipSetPenLineCap197819(GpPen* pen, int startCap, int endCap, int dashCap);
GpStatus WINAPI GdipSetPenLineJoin(GpPen* pen, int join);
GpStatus WINAPI GdipDrawLines(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
GpStatus WINAPI GdipCreateSolidFill(UINT32 argb, GpSolidFill** brush);
GpStatus WINAPI GdipDeleteBrush(GpBrush* brush);
GpStatus WINAPI GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count, int fillMode);

GpStatus WINAPI GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* collection, GpFontFamily** family);
GpStatus WINAPI GdipDeleteFontFamily(GpFontFamily* family);
// Ascent and em height are in the font's design units and mean something only as a ratio. With
// ascent 1854 and em height 2048, a font of size 100 has its baseline about 90.5 below the top of
// the cell.
GpStatus WINAPI GdipGetCellAscent(const GpFontFamily* family, INT style, UINT16* ascent);
GpStatus WINAPI GdipGetEmHeight(const GpFontFamily* family, INT style, UINT16* height);
GpStatus WINAPI GdipCreateFont(const GpFontFamily* family, float emSize, INT style, int unit, GpFont** font);
GpStatus WINAPI GdipDeleteFont(GpFont* font);
// Hands out a format shared by the whole process; clone it before changing any setting.
GpStatus WINAPI GdipStringFormatGetGenericTypographic(GpStringFormat** format);
GpStatus WINAPI GdipCloneStringFormat(const GpStringFormat* format, GpStringFormat** clone);
GpStatus WINAPI GdipDeleteStringFormat(GpStringFormat* format);
GpStatus WINAPI GdipMeasureString(GpGraphics* graphics, const WCHAR* text, INT length, const GpFont* font,
                                  const GpRectF* layout, const GpStringFormat* format, GpRectF* bounds,
                                  INT* codepointsFitted, INT* linesFilled);
// The text is placed from the top left of the layout rectangle, not from its baseline, so a caller
// with a baseline has to subtract the ascent first.
GpStatus WINAPI GdipDrawString(GpGraphics* graphics, const WCHAR* text, INT length, const GpFont* font,
                               const GpRectF* layout, const GpStringFormat* format, const GpBrush* brush);

// Gives both the number of encoders and the bytes they need; the two values go unchanged into
// GdipGetImageEncoders.
GpStatus WINAPI GdipGetImageEncodersSize(UINT* count, UINT* size);
GpStatus WINAPI GdipGetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders);
GpStatus WINAPI GdipSaveImageToStream(GpImage* image, IStream* stream, const CLSID* encoder, const void* parameters);

}  // extern "C"

}  // namespace plot::gdiplus

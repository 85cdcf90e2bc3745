#pragma once
// What every top-level window of the program shares: its class (the arrow,
// the program's icon) and the object it was created for, which its window
// procedure forwards each message to.
#include <windows.h>

namespace platform::win32 {

// Registers the class once per process; background null: the window paints all of it.
inline void RegisterProgramWindowClass(const wchar_t* name, WNDPROC proc, HBRUSH background) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = proc;
    c.hInstance = GetModuleHandleW(nullptr);
    c.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    c.hbrBackground = background;
    c.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    c.lpszClassName = name;
    RegisterClassExW(&c);  // a second registration fails and leaves the first
}

// The object CreateWindowExW was given, kept in the window's user data from
// WM_NCCREATE on; null before that and once the object let go of it.
template <class T>
T* WindowObject(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    return reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace platform::win32

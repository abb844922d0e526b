// Looks at the program's windows and resources from outside, for the end-to-end tests:
//   wine_probe texts CLASS TITLE   the window's controls, one "class<TAB>text" a line (UTF-8),
//                                  in the order of the window tree; CLASS and TITLE in
//                                  hexadecimal UTF-8 (Wine reads arguments in the character
//                                  set of the locale, which may not be generated)
//   wine_probe foreground          the class and title of the foreground window
//   wine_probe icon FILE NAME SIZE OUT.bmp
//                                  the icon resource NAME of FILE drawn at SIZE pixels
// Exit status 0 on success, 1 when the window or the resource is missing.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

void write(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::wstring fromHex(const wchar_t* hex)
{
    std::string bytes;
    for (const wchar_t* p = hex; p[0] && p[1]; p += 2)
        bytes += static_cast<char>(std::wcstoul(std::wstring(p, 2).c_str(), nullptr, 16));
    const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), size);
    return text;
}

std::wstring className(HWND window)
{
    wchar_t name[256] = L"";
    GetClassNameW(window, name, 256);
    return name;
}

// WM_GETTEXT reaches the control's own window procedure, also in another process.
std::wstring windowText(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return L"";
    std::vector<wchar_t> text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                        5000, &copied);
    return std::wstring(text.data(), copied);
}

BOOL CALLBACK printControl(HWND control, LPARAM)
{
    std::wstring text = windowText(control);
    for (wchar_t& c : text)
        if (c == L'\r' || c == L'\n' || c == L'\t')
            c = L' ';
    write(className(control) + L"\t" + text + L"\n");
    return TRUE;
}

int texts(const wchar_t* windowClass, const wchar_t* title)
{
    HWND window = FindWindowW(fromHex(windowClass).c_str(), fromHex(title).c_str());
    if (!window)
        return 1;
    EnumChildWindows(window, printControl, 0);
    return 0;
}

int foreground()
{
    HWND window = GetForegroundWindow();
    if (!window)
        return 1;
    write(className(window) + L"\t" + windowText(window) + L"\n");
    return 0;
}

int icon(const wchar_t* file, const wchar_t* name, int size, const wchar_t* out)
{
    HMODULE module = LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return 1;
    auto icon = static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, size, size, 0));
    if (!icon)
        return 1;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, bitmap);
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    GdiFlush();
    const DWORD stride = (static_cast<DWORD>(size) * 3 + 3) & ~3u;
    const DWORD imageSize = stride * static_cast<DWORD>(size);
    BITMAPFILEHEADER header{};
    header.bfType = 0x4d42;
    header.bfOffBits = sizeof header + sizeof info.bmiHeader;
    header.bfSize = header.bfOffBits + imageSize;
    HANDLE handle = CreateFileW(out, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    WriteFile(handle, &header, sizeof header, &written, nullptr);
    WriteFile(handle, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr);
    WriteFile(handle, bits, imageSize, &written, nullptr);
    CloseHandle(handle);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"texts" && argc == 4)
        return texts(argv[2], argv[3]);
    if (command == L"foreground" && argc == 2)
        return foreground();
    if (command == L"icon" && argc == 6)
        return icon(argv[2], argv[3], static_cast<int>(std::wcstol(argv[4], nullptr, 10)), argv[5]);
    std::fputs("usage: wine_probe texts CLASS TITLE | foreground | icon FILE NAME SIZE OUT.bmp\n", stderr);
    return 2;
}

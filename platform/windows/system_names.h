// Include after <windows.h> and before the platform headers that declare the system's calls
// and constants in namespace api (platform/window.h, tray.h, registry.h): Windows' headers
// define the same names as macros, which would rewrite those declarations. Code that needs
// the system's own value writes it with its W name or api::.
#undef Shell_NotifyIcon
#undef NOTIFYICONDATA
#undef NIM_ADD
#undef NIM_MODIFY
#undef NIM_DELETE
#undef NIF_MESSAGE
#undef NIF_ICON
#undef NIF_TIP
#undef WM_MOUSEMOVE
#undef WM_LBUTTONDOWN
#undef WM_LBUTTONUP
#undef WM_LBUTTONDBLCLK
#undef WM_RBUTTONDOWN
#undef WM_RBUTTONUP
#undef WM_RBUTTONDBLCLK
#undef WM_MBUTTONDOWN
#undef WM_MBUTTONUP
#undef WM_MBUTTONDBLCLK
#undef HWND_TOPMOST
#undef SWP_NOACTIVATE
#undef SWP_SHOWWINDOW
#undef SetWindowPos
#undef GetWindowRect
#undef SetForegroundWindow
#undef RegOpenKeyEx
#undef RegSetValueEx
#undef HKEY_LOCAL_MACHINE
#undef KEY_QUERY_VALUE
#undef KEY_SET_VALUE
#undef KEY_CREATE_SUB_KEY
#undef KEY_ENUMERATE_SUB_KEYS
#undef KEY_NOTIFY
#undef KEY_CREATE_LINK
#undef REG_SZ
#undef REG_DWORD
#undef ERROR_SUCCESS
#undef ERROR_FILE_NOT_FOUND
#undef ERROR_ACCESS_DENIED
#undef ERROR_INVALID_HANDLE
#undef ERROR_WRITE_FAULT
#undef ERROR_INVALID_PARAMETER

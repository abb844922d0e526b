# The toolkit over Win32: one file per kind of control.
add_library(dnivo_toolkit STATIC
  ${CMAKE_CURRENT_LIST_DIR}/toolkit.h ${CMAKE_CURRENT_LIST_DIR}/toolkit.cpp ${CMAKE_CURRENT_LIST_DIR}/controls.h
  ${CMAKE_CURRENT_LIST_DIR}/dialog.cpp ${CMAKE_CURRENT_LIST_DIR}/tool_window.cpp ${CMAKE_CURRENT_LIST_DIR}/picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/buttons.cpp ${CMAKE_CURRENT_LIST_DIR}/label.cpp ${CMAKE_CURRENT_LIST_DIR}/textbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer.cpp ${CMAKE_CURRENT_LIST_DIR}/menu.cpp ${CMAKE_CURRENT_LIST_DIR}/window.cpp
  ${CMAKE_SOURCE_DIR}/platform/window.h ${CMAKE_SOURCE_DIR}/platform/toolkit.h)
target_include_directories(dnivo_toolkit PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(dnivo_toolkit PUBLIC dnivo_core PRIVATE user32 gdi32 comctl32 ole32 oleacc)

# The Windows program around the forms: the registry calls, the tray icon, one instance a
# session, the resources and wWinMain. dnivo.exe imports the system's DLLs alone: the
# toolchain links libgcc, libstdc++ and winpthread statically.

# The registry calls and the program's path under the system's names (the core's tests put
# recorded ones in their place).
add_library(dnivo_registry STATIC platform/windows/registry.cpp platform/registry.h)
target_link_libraries(dnivo_registry PUBLIC dnivo_system PRIVATE advapi32)

if(NOT TARGET dnivo_toolkit)
  message(STATUS "No Win32 toolkit: dnivo.exe is not built")
  return()
endif()

add_library(dnivo_shell STATIC platform/windows/tray.cpp platform/windows/instance.cpp platform/windows/instance.h
                               platform/windows/system_names.h)
target_link_libraries(dnivo_shell PUBLIC dnivo_toolkit PRIVATE shell32 user32)

# The pictures, drawn on the build machine by dnivo_assetgen --windows (scripts/windows).
set(DNIVO_PICTURES "" CACHE PATH "Folder of the Windows pictures that dnivo_assetgen --windows draws")
if(NOT DNIVO_PICTURES)
  message(STATUS "DNIVO_PICTURES not set: dnivo.exe is not built (scripts/windows draws the pictures)")
  return()
endif()

enable_language(RC)
set(picture_files ${DNIVO_PICTURES}/dnivo.ico)
set(DNIVO_DAY_ICONS "")
foreach(day RANGE 1 31)
  string(APPEND DNIVO_DAY_ICONS "DAY${day} ICON \"${DNIVO_PICTURES}/day${day}.ico\"\n")
  list(APPEND picture_files ${DNIVO_PICTURES}/day${day}.ico)
endforeach()
foreach(name dial strip face calendar)
  list(APPEND picture_files ${DNIVO_PICTURES}/${name}.bmp ${DNIVO_PICTURES}/${name}_2x.bmp)
endforeach()
set(DNIVO_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/generated/dnivo.manifest)
configure_file(platform/windows/dnivo.manifest.in ${DNIVO_MANIFEST} @ONLY)
configure_file(platform/windows/dnivo.rc.in ${CMAKE_CURRENT_BINARY_DIR}/generated/dnivo.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/generated/dnivo.rc PROPERTIES
                            OBJECT_DEPENDS "${picture_files};${DNIVO_MANIFEST}")

add_executable(dnivo WIN32 platform/windows/main.cpp ${CMAKE_CURRENT_BINARY_DIR}/generated/dnivo.rc)
target_link_libraries(dnivo PRIVATE dnivo_forms dnivo_shell dnivo_registry dnivo_toolkit dnivo_system)
# wWinMain: the Unicode entry point.
target_link_options(dnivo PRIVATE -municode)

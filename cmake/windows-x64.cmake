# Cross-building for 64-bit Windows with MinGW-w64 (posix threads, which std::mutex and ICU need).
# VN2_WINDOWS_PREFIX is the folder that holds the Windows builds of ICU and Qt; scripts/build-windows
# fills it in the user's cache folder and passes it in.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(vn2_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${vn2_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${vn2_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${vn2_triple}-windres)

if(NOT VN2_WINDOWS_PREFIX AND DEFINED ENV{VN2_WINDOWS_PREFIX})
    set(VN2_WINDOWS_PREFIX "$ENV{VN2_WINDOWS_PREFIX}")
endif()
# try_compile projects read this file again and need the prefix as well.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VN2_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${vn2_triple})
if(VN2_WINDOWS_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH "${VN2_WINDOWS_PREFIX}")
    list(PREPEND CMAKE_PREFIX_PATH "${VN2_WINDOWS_PREFIX}")
    set(ICU_ROOT "${VN2_WINDOWS_PREFIX}")
    # pkg-config must answer with the Windows ICU, never with the host's.
    set(ENV{PKG_CONFIG_LIBDIR} "${VN2_WINDOWS_PREFIX}/lib/pkgconfig")
    set(ENV{PKG_CONFIG_PATH} "")
    set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's build tools (moc, uic, rcc) come from the host's Qt of the same version.
if(NOT QT_HOST_PATH)
    set(QT_HOST_PATH /usr)
endif()
if(NOT QT_HOST_PATH_CMAKE_DIR)
    # Debian keeps the host Qt's CMake files in the multiarch folder.
    file(GLOB vn2_host_info "${QT_HOST_PATH}/lib/*/cmake/Qt6HostInfo" "${QT_HOST_PATH}/lib/cmake/Qt6HostInfo")
    if(vn2_host_info)
        list(GET vn2_host_info 0 vn2_host_info)
        get_filename_component(QT_HOST_PATH_CMAKE_DIR "${vn2_host_info}" DIRECTORY)
    endif()
endif()

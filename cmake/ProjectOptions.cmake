# Warnings, sanitizers and hardening shared by every target of the project.
add_library(kelvaro_options INTERFACE)

if(MSVC)
    target_compile_options(kelvaro_options INTERFACE /W4 /permissive- /utf-8)
    target_compile_definitions(kelvaro_options INTERFACE _CRT_SECURE_NO_WARNINGS)
else()
    target_compile_options(kelvaro_options INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast)
endif()

if(KELVARO_SANITIZE)
    target_compile_options(kelvaro_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(kelvaro_options INTERFACE -fsanitize=address,undefined)
endif()

# The protections that Debian builds its own packages with (dpkg-buildflags,
# hardening=+all), for the release builds: FORTIFY_SOURCE needs optimisation.
# On Windows the stack protector only: the image's own flags give the rest, and
# mingw links the protector's support when the flag reaches the link too.
if(KELVARO_HARDEN)
    target_compile_options(kelvaro_options INTERFACE -fstack-protector-strong)
    if(WIN32)
        target_link_options(kelvaro_options INTERFACE -fstack-protector-strong)
    else()
        target_compile_options(kelvaro_options INTERFACE -fstack-clash-protection
            -U_FORTIFY_SOURCE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
        if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
            target_compile_options(kelvaro_options INTERFACE -fcf-protection)
        endif()
        target_link_options(kelvaro_options INTERFACE -Wl,-z,relro -Wl,-z,now)
        include(CheckPIESupported)
        check_pie_supported()
        set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    endif()
endif()

# The fuzz targets' build, under the sanitizers as well: the core
# instrumented for libFuzzer; each fuzz target links libFuzzer's main itself.
if(KELVARO_FUZZ)
    target_compile_options(kelvaro_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

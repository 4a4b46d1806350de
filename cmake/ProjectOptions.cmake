# Warnings and sanitizers shared by every target of the project.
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

# The fuzz targets' build: the core instrumented for libFuzzer, under ASan and
# UBSan; each fuzz target links libFuzzer's main itself.
if(KELVARO_FUZZ)
    target_compile_options(kelvaro_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    target_link_options(kelvaro_options INTERFACE -fsanitize=address,undefined)
endif()

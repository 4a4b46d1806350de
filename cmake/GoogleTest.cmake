# GoogleTest for the tests: the installed package natively; a cross build
# compiles it from the sources Debian's googletest package ships.
if(CMAKE_CROSSCOMPILING)
    if(NOT TARGET GTest::gtest)
        set(INSTALL_GTEST OFF)
        add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
        set_target_properties(gtest gtest_main gmock gmock_main
            PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
    endif()
    # Listing the tests means starting the emulator: leave it to ctest.
    set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

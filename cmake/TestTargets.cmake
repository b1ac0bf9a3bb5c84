# The test programs of both builds; each build's registration decides where and at
# which depths they run.

# quibel_register_program(NAME TIMEOUT): a test program of this build at each depth: under
# Wine (cmake/WineTest.cmake) or on the headless screen (cmake/NativeTest.cmake).
function(quibel_register_program name timeout)
    if(WIN32)
        quibel_register_wine_program(${name} ${timeout})
    else()
        quibel_register_native_program(${name} ${timeout})
    endif()
endfunction()

# quibel_add_test_library(NAME SOURCES src... LIBS lib...)
# A static library of helpers that several test programs of one folder share; its
# users include the headers of its folder and have the common test support.
function(quibel_add_test_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC quibel_test_support ${ARG_LIBS} PRIVATE quibel_warnings)
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# quibel_add_test(NAME SOURCES src... [LIBS lib...] [TIMEOUT seconds])
# Builds a GoogleTest program and registers it at each depth. A resource script among
# the sources is compiled into the program (natively: embedded, see NativeResources).
function(quibel_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    set(scripts ${ARG_SOURCES})
    list(FILTER scripts INCLUDE REGEX "\\.rc$")
    if(NOT WIN32)
        list(FILTER ARG_SOURCES EXCLUDE REGEX "\\.rc$")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    if(NOT WIN32)
        foreach(script ${scripts})
            quibel_add_native_resources(${name} ${script}
                INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/res)
        endforeach()
    endif()
    target_link_libraries(${name} PRIVATE quibel_test_support ${ARG_LIBS} quibel_warnings)
    quibel_register_program(${name} ${ARG_TIMEOUT})
endfunction()

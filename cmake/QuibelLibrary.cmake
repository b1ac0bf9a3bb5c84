# quibel_add_library(NAME DEPENDS lib... [EXCLUDE file...]): a static library of the
# .cpp files of the calling folder, whose headers its users include.
function(quibel_add_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/res)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE quibel_warnings)
endfunction()

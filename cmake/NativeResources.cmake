# quibel_add_native_resources(TARGET RC_FILE [INCLUDE_DIRS dir...] [DEPENDS file-or-target...])
#
# The native build's counterpart of a resource script among a Windows target's sources.
# The Windows toolchain's resource compiler (with its own preprocessor, so the script's
# system headers are found) compiles the script into the standard .res file;
# quibel_res_embed (platform/linux/module/embed/) writes that into a C++ source, added
# to TARGET, which hands the bytes to the program's resource table (quibel_module) as the
# program starts. A program may take several scripts: the calls search them all.
#
# TARGET is an executable or an OBJECT library: in a static library nothing would refer to
# the generated object, and the linker would leave it out. The script's folder and
# INCLUDE_DIRS are searched for its #include files and for the files it names; DEPENDS
# lists what the preprocessor's dependencies do not show: the files the script names
# (pictures, manifests) and the targets that make them. The compiled files are listed in
# TARGET's property QUIBEL_RESOURCE_FILES.

find_program(QUIBEL_WINDRES NAMES i686-w64-mingw32-windres REQUIRED
    DOC "The Windows toolchain's resource compiler, which the native build uses as well")

function(quibel_add_native_resources target rc_file)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "INCLUDE_DIRS;DEPENDS")
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "quibel_add_native_resources: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE" AND NOT type STREQUAL "OBJECT_LIBRARY")
        message(FATAL_ERROR "quibel_add_native_resources: ${target} is a ${type}; "
                            "resources go into an executable or an OBJECT library")
    endif()

    cmake_path(ABSOLUTE_PATH rc_file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
               OUTPUT_VARIABLE rc_path)
    cmake_path(GET rc_path PARENT_PATH rc_dir)
    cmake_path(GET rc_path FILENAME rc_name)
    cmake_path(GET rc_path STEM rc_stem)
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}.resources)
    set(res ${out_dir}/${rc_stem}.res)
    set(depfile ${out_dir}/${rc_stem}.res.d)
    set(source ${out_dir}/${rc_stem}.res.cpp)

    set(include_flags)
    foreach(dir ${rc_dir} ${ARG_INCLUDE_DIRS})
        list(APPEND include_flags --include-dir=${dir})
    endforeach()
    # The preprocessor writes the headers the script includes as a make rule.
    set(depend_flags --preprocessor-arg=-MD --preprocessor-arg=-MF --preprocessor-arg=${depfile}
                     --preprocessor-arg=-MT --preprocessor-arg=${res})

    file(MAKE_DIRECTORY ${out_dir})
    add_custom_command(OUTPUT ${res}
        COMMAND ${QUIBEL_WINDRES} -J rc -O res ${include_flags} ${depend_flags}
                -i ${rc_path} -o ${res}
        DEPENDS ${rc_path} ${ARG_DEPENDS}
        DEPFILE ${depfile}
        COMMENT "Compiling the resource script ${rc_name} of ${target}"
        VERBATIM)
    add_custom_command(OUTPUT ${source}
        COMMAND quibel_res_embed ${res} ${source} ${rc_name}
        DEPENDS quibel_res_embed ${res}
        COMMENT "Embedding the resources of ${rc_name} in ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${source})
    set_property(TARGET ${target} APPEND PROPERTY QUIBEL_RESOURCE_FILES ${res})
    target_link_libraries(${target} PRIVATE quibel_module)
endfunction()

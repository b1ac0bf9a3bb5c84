# Saver window and full-screen window. They need the frame sheets and the invisible
# cursor from the compiled resources. The full-screen window records the cursor's
# first position once per process, so each kind of first message has its own program.
if(TARGET quibel_res)
    add_library(saver_test_support STATIC ${CMAKE_CURRENT_SOURCE_DIR}/SaverTestSupport.cpp)
    target_link_libraries(saver_test_support PUBLIC quibel_test_speed quibel_saver
                          PRIVATE quibel_warnings)
    target_include_directories(saver_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

    quibel_add_test(saver_wnd_test
        SOURCES SaverSetUpTest.cpp SaverTickTest.cpp SaverPaletteTest.cpp
        LIBS saver_test_support quibel_saver quibel_res)
    quibel_add_test(full_screen_proc_test
        SOURCES FullScreenProcTest.cpp
        LIBS saver_test_support quibel_saver quibel_res)
    quibel_add_test(saver_screen_test
        SOURCES SaverScreenTest.cpp
        LIBS saver_test_support quibel_saver quibel_res)
    foreach(first MOUSEMOVE ACTIVATE ACTIVATEAPP)
        string(TOLOWER ${first} name)
        quibel_add_test(full_screen_first_${name}_test
            SOURCES FirstCursorTest.cpp
            LIBS saver_test_support quibel_saver quibel_res)
        target_compile_definitions(full_screen_first_${name}_test PRIVATE
            QUIBEL_FIRST_MESSAGE=WM_${first})
    endforeach()
endif()

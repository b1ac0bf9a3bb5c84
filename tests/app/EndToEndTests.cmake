# End to end: the built Quibel.scr run under Wine as a user runs it, driven and
# checked from outside its process (tests/e2e); and what the preview draws, which
# Wine shows only to the preview's own process.
if(TARGET quibel_res)
    quibel_add_test(preview_pixels_test SOURCES PreviewPixelsTest.cpp
                    LIBS quibel_app quibel_res quibel_test_speed)
endif()

# The scripts run what `all` builds: Quibel.scr and the helper programs in tools/.
if(TARGET Quibel AND TARGET preview-host AND TARGET e2e-window-info AND TARGET e2e-cursor)
    set(e2e ${CMAKE_SOURCE_DIR}/tests/e2e)
    quibel_add_script_test(e2e_fullscreen_picture
        COMMAND ${e2e}/fullscreen-picture.sh $<TARGET_FILE:Quibel> $<TARGET_FILE:e2e-cursor>)
    quibel_add_script_test(e2e_fullscreen_exit
        COMMAND ${e2e}/fullscreen-exit.sh $<TARGET_FILE:Quibel> $<TARGET_FILE:e2e-cursor>)
    quibel_add_script_test(e2e_preview
        COMMAND ${e2e}/preview.sh $<TARGET_FILE:Quibel> $<TARGET_FILE:preview-host>
                $<TARGET_FILE:e2e-window-info>)
    quibel_add_script_test(e2e_settings COMMAND ${e2e}/settings.sh $<TARGET_FILE:Quibel>)
    quibel_add_script_test(e2e_ends_at_once
        COMMAND ${e2e}/ends-at-once.sh $<TARGET_FILE:Quibel> $<TARGET_FILE:e2e-window-info>)
endif()

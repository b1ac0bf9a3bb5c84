# End to end: the built Quibel.scr run under Wine as a user runs it, driven and
# checked from outside its process (tests/e2e); and what the preview draws, which
# Wine shows only to the preview's own process.
if(TARGET quibel_res)
    quibel_add_test(preview_pixels_test SOURCES PreviewPixelsTest.cpp LIBS quibel_app quibel_res)
endif()

# CMyBitmap256: loading, drawing, palettes and the refusal of malformed pictures.
set(my_bitmap256_test_sources
    MyBitmap256Test.cpp
    MyBitmap256TestDraw.cpp
    MyBitmap256TestPalette.cpp
    MyBitmap256TestMalformed.cpp
    MyBitmap256TestResources.cpp
    MyBitmap256TestSupport.cpp
    MyBitmap256Test.rc)
set(my_bitmap256_test_libs quibel_sprite)
# The program's own bitmaps, once their resources are built.
if(TARGET quibel_res)
    list(APPEND my_bitmap256_test_sources MyBitmap256TestProgramResources.cpp)
    list(APPEND my_bitmap256_test_libs quibel_res)
endif()
quibel_add_test(my_bitmap256_test
    SOURCES ${my_bitmap256_test_sources}
    LIBS ${my_bitmap256_test_libs})

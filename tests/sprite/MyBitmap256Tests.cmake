# CMyBitmap256: loading, drawing, palettes and the refusal of malformed pictures.
set(my_bitmap256_test_sources
    MyBitmap256Test.cpp
    MyBitmap256TestDraw.cpp
    MyBitmap256TestPalette.cpp
    MyBitmap256TestMalformed.cpp
    MyBitmap256TestSupport.cpp)
set(my_bitmap256_test_libs quibel_sprite)
quibel_add_test(my_bitmap256_test
    SOURCES ${my_bitmap256_test_sources}
    LIBS ${my_bitmap256_test_libs})

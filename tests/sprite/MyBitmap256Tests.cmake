# CMyBitmap256: loading, drawing, palettes, the program's own bitmaps and the refusal
# of malformed pictures.
quibel_add_test(my_bitmap256_test
    SOURCES MyBitmap256Test.cpp
            MyBitmap256TestDraw.cpp
            MyBitmap256TestPalette.cpp
            MyBitmap256TestMalformed.cpp
            MyBitmap256TestResources.cpp
            MyBitmap256TestSupport.cpp
            MyBitmap256Test.rc
            MyBitmap256TestProgramResources.cpp
    LIBS quibel_sprite quibel_res)

# Sprite and sprite-window tests. The class tests each need a fresh process: the
# window class is registered once per process by whichever creation comes first.
set(sprite_test_libs quibel_sprite)
if(TARGET quibel_res)
    list(APPEND sprite_test_libs quibel_res)
endif()

add_library(sprite_test_support STATIC ${CMAKE_CURRENT_SOURCE_DIR}/SpriteTestSupport.cpp)
target_link_libraries(sprite_test_support PUBLIC quibel_test_support quibel_sprite PRIVATE quibel_warnings)
target_include_directories(sprite_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

quibel_add_test(sprite_test
    SOURCES SpriteTest.cpp SpriteWalkTest.cpp SpriteDrawTest.cpp
    LIBS sprite_test_support ${sprite_test_libs})
quibel_add_test(sprite_wnd_test
    SOURCES SpriteWndTest.cpp
    LIBS sprite_test_support ${sprite_test_libs})
quibel_add_test(sprite_wnd_class_no_parent_test
    SOURCES SpriteWndClassNoParentTest.cpp
    LIBS sprite_test_support ${sprite_test_libs})
quibel_add_test(sprite_wnd_class_parent_test
    SOURCES SpriteWndClassParentTest.cpp
    LIBS sprite_test_support ${sprite_test_libs})

# The dialogs and the application object's start-up. They need the dialog
# templates, the logo and the frame sheets from the compiled resources.
if(TARGET quibel_res)
    quibel_add_test(settings_dlg_test SOURCES SettingsDlgTest.cpp
                    LIBS quibel_app quibel_res quibel_test_speed)
    quibel_add_test(about_dlg_test SOURCES AboutDlgTest.cpp
                    LIBS quibel_app quibel_res)
    quibel_add_test(saver_app_test SOURCES SaverAppTest.cpp
                    LIBS quibel_app quibel_res quibel_test_speed)
endif()

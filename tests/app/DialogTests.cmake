# The dialogs and the application object's start-up. They need the dialog
# templates, the logo and the frame sheets from the compiled resources.
quibel_add_test(settings_dlg_test SOURCES SettingsDlgTest.cpp DlgTestScript.cpp
                LIBS quibel_app quibel_res)
quibel_add_test(about_dlg_test SOURCES AboutDlgTest.cpp DlgTestScript.cpp
                LIBS quibel_app quibel_res)
quibel_add_test(saver_app_test SOURCES SaverAppTest.cpp DlgTestScript.cpp
                LIBS quibel_app quibel_res)

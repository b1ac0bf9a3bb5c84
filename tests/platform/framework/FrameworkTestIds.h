// Resources of the framework test program; clear of the program's own ids.
#pragma once

#define IDD_TEST_DIALOG 200
#define IDD_MISSING_DIALOG 299
#define IDC_TEST_SLIDER 2001
#define IDC_TEST_EDIT 2002
#define IDS_TEST_TITLE 57344

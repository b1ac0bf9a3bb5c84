// Identifiers of the resource calls' test script, shared by the script and the tests.
#pragma once

// 12 known bytes as a bitmap: 0x00, 0x01, ... 0x0B.
#define IDB_TEST_BYTES 501

// The same data in four languages, or in fewer.
#define IDR_LANG_US_GB_DE 510
#define IDR_LANG_GB_DE 511
#define IDR_LANG_NEUTRAL_DE 512
#define IDR_LANG_DE 513

// Strings: two in one block (ids 208-223, block 14), the rest in the next (block 15).
#define IDS_FIRST_OF_BLOCK 208
#define IDS_LAST_OF_BLOCK 223
#define IDS_NEXT_BLOCK 224
#define IDS_LONG 225
#define IDS_LATIN1 226
#define IDS_BEYOND_LATIN1 227

// Cursors: one image, and two images of different sizes.
#define IDC_TEST_SMALL 520
#define IDC_TEST_TWO_SIZES 521

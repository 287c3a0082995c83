// The painter's pages and its expression editor, shared by painter.rc, the code and the tests.
#pragma once

#define IDD_PAINTER_FORMAT 100
#define IDD_PAINTER_VALIDATION 101
#define IDD_PAINTER_EXPRESSION 102
#define IDC_PAINTER_TEXT 1000

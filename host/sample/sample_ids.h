// The sample's commands, shared by sample.rc and the code.
#pragma once

#define IDR_SAMPLE 1 // the menu and its accelerators

#define IDM_OPEN 101
#define IDM_SAVE_AS 102
#define IDM_PREVIEW 103
#define IDM_PRINT 104
#define IDM_EXIT 105
#define IDM_FIND 111
#define IDM_FIND_NEXT 112
#define IDM_REPLACE 113
#define IDM_HEAD_FOOT 114
#define IDM_NEXT_ROW 121
#define IDM_PRIOR_ROW 122

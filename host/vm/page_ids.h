// The controls of the VM's Font and Pointer pages, shared by pages.rc, the code and the tests.
#pragma once

#define IDD_VM_FONT 165
#define IDC_VM_FACE 101
#define IDC_VM_SIZE 102
#define IDC_VM_BOLD 103
#define IDC_VM_ITALIC 104
#define IDC_VM_UNDERLINE 105
#define IDC_VM_STRIKEOUT 106
#define IDC_VM_TEXT_COLOR 107
#define IDC_VM_BACK_COLOR 108
#define IDC_VM_SAMPLE 109

#define IDD_VM_POINTER 166
#define IDC_VM_POINTER_NAME 101

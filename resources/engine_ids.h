// The numbers of the engine's texts, shared by engine.rc and the code.
#pragma once

#define IDS_LOADING 20
#define IDS_SAVING 21
#define IDS_FORMATTING 22
#define IDS_FIELD_STATUS 24
#define IDS_PAGINATING 25
#define IDS_PAGE_LABEL 27
#define IDS_ADJUSTING 29
#define IDS_COPYING 32
#define IDS_INSERTING 33
#define IDS_PRINT_PAGE 34
#define IDS_PRINT_DOCUMENT 35
#define IDS_PRINT_DEVICE 36
#define IDS_ENGINE_NAME 37

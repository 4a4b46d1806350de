#pragma once

// The one place the program's version and its version-resource texts live.
#define KELVARO_VERSION_NUMBERS 1, 0, 0, 0
#define KELVARO_VERSION_TEXT "1.00"
#define KELVARO_COMPANY "Kelvaro developers"
#define KELVARO_PRODUCT "Kelvaro route finder"
#define KELVARO_DESCRIPTION "Kelvaro: routes between two airports, to the clipboard"
#define KELVARO_FILE_NAME "Kelvaro.exe"
#define KELVARO_INTERNAL_NAME "Kelvaro"
#define KELVARO_COPYRIGHT "Copyright (C) the Kelvaro developers"

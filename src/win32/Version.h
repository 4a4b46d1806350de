#pragma once

// The version-resource texts; the version itself comes from the build.
#include "core/form/Version.h"

#define KELVARO_COMPANY "Kelvaro developers"
#define KELVARO_PRODUCT "Kelvaro route finder"
#define KELVARO_DESCRIPTION "Kelvaro: routes between two airports, to the clipboard"
#define KELVARO_FILE_NAME "Kelvaro.exe"
#define KELVARO_INTERNAL_NAME "Kelvaro"
#define KELVARO_COPYRIGHT "Copyright (C) the Kelvaro developers"

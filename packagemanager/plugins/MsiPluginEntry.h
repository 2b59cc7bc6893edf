#pragma once

#include "core/platform/MsiApi.h"

/// The engine's library of the Windows Installer stack and the C entry that hands out its table.
#define PELKO_MSI_LIBRARY "libPelkoMsi.so"
#define PELKO_MSI_ENTRY "PelkoMsiApi"

using PelkoMsiApiEntry = const BramoInstaller::Platform::MsiApi* (*)();

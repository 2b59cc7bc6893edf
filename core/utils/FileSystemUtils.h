#pragma once

// The file and folder operations of the core library in one include: copying, creating, removing and
// querying files and folders with the system's logging and its safe-creation rules.
#include "core/utils/FileCopy.h"
#include "core/utils/FileCreation.h"
#include "core/utils/FileQueries.h"
#include "core/utils/FileRemoval.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"

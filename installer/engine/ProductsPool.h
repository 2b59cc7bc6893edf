#pragma once

#include "installer/packages/UnifiedObjectsPool.h"

namespace BramoInstaller::InstallClient {

class Product;

/// Every product the engine has loaded, from the installer cache and from the command line's package.
using ProductsPool = UnifiedObjectsPool<Product>;

} // namespace BramoInstaller::InstallClient

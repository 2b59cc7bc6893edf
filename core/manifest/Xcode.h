#pragma once

#include "core/manifest/IDEClient.h"
#include "core/manifest/IDEPlugin.h"

namespace BramoInstaller::DataModel {

/// The Xcode block: the supported Xcode version ranges.
class Xcode : public IDEClient<Core::VersionRange, IDEPlugin>
{
public:
    Xcode() = default;
};

} // namespace BramoInstaller::DataModel

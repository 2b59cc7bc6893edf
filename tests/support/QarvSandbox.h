#pragma once

#include "tests/support/noqt/ScopedEnvironment.h"
#include "tests/support/noqt/TemporaryFolder.h"

#include "api/AttributeValue.h"

#include <sstream>
#include <string>
#include <vector>

namespace BramoInstaller::TestSupport {

/// The attribute names of a map, in its order.
std::vector<std::string> AttributeNames(const Qarv::AttributeMap& attribs);

/// A usage-data library that touches nothing outside a temporary folder: its library folder (the data
/// home) and system root are below the folder, every service address and the corporate domain are set
/// empty (so nothing is contacted or looked up), its switches are off, and its debug log at the given
/// level goes to a buffer the test reads. Everything is put back when the sandbox goes.
class QarvSandbox
{
public:
    explicit QarvSandbox(int debugLevel = 2);
    ~QarvSandbox();
    QarvSandbox(const QarvSandbox&) = delete;
    QarvSandbox& operator=(const QarvSandbox&) = delete;

    /// The library folder, <temporary>/data/bramo/qarv (not created here).
    std::string LibraryFolder() const;
    /// A path below the temporary folder.
    std::string Path(const std::string& relative) const;
    std::string Log() const { return log.str(); }
    void ClearLog() { log.str({}); }
    NoQt::ScopedEnvironment& Environment() { return environment; }

private:
    NoQt::TemporaryFolder folder;
    NoQt::ScopedEnvironment environment;
    std::ostringstream log;
};

} // namespace BramoInstaller::TestSupport

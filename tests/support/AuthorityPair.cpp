#include "tests/support/AuthorityPair.h"

namespace BramoInstaller::TestSupport {

AuthorityPair::AuthorityPair()
    : trusted(folder.filePath(QStringLiteral("trusted"))),
      untrusted(folder.filePath(QStringLiteral("untrusted")), QStringLiteral("Stranger"))
{
}

} // namespace BramoInstaller::TestSupport

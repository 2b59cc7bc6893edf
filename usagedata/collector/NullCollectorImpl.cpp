#include "collector/NullCollectorImpl.h"

namespace BramoInstaller::Qarv {

QarvPolicyPreview NullCollectorImpl::get_policy_preview()
{
    return {"", "", "", "", nullptr, 0, kCollectionLevelOptUnknown};
}

} // namespace BramoInstaller::Qarv

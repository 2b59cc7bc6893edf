#include "installer/operations/PayloadData.h"

namespace BramoInstaller::InstallClient {

void RegisterPayloadDataMetaType()
{
    static const int id = qRegisterMetaType<PayloadData>("PayloadData");
    Q_UNUSED(id);
}

namespace {
// Registered when the library loads, so queued connections know the name before any collector exists.
const bool registered = (RegisterPayloadDataMetaType(), true);
} // namespace

} // namespace BramoInstaller::InstallClient

#include "core/prerequisites/PreRequisiteMetaTypes.h"

#include "core/manifest/ManifestEnums.h"
#include "core/manifest/PreRequisites.h"
#include "core/prerequisites/ExecutedPrerequisites.h"

#include <QByteArray>
#include <QMetaType>

#include <mutex>

namespace BramoInstaller::PreRequisiteManager {

namespace {

void RegisterPreRequisitesRecord()
{
    static const QByteArray qualifiedName("BramoInstaller::DataModel::PreRequisites");
    const QMetaType type = QMetaType::fromType<DataModel::PreRequisites>();
    type.id(); // registers the type under the name it carries
    if (qualifiedName != type.name()) {
        qRegisterMetaType<DataModel::PreRequisites>(qualifiedName.constData());
    }
}

} // namespace

void RegisterPreRequisiteMetaTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<ExecutedPrerequisites>("ExecutedPrerequisites");
        qRegisterMetaType<DataModel::PreRequisiteSequence>("PreRequisiteSequence");
        RegisterPreRequisitesRecord();
    });
}

} // namespace BramoInstaller::PreRequisiteManager

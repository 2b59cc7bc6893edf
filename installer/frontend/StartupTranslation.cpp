#include "installer/frontend/StartupTranslation.h"

#include <QLocale>

namespace BramoInstaller::InstallClient {

StartupTranslation::StartupTranslation()
{
    if (QCoreApplication::instance() == nullptr) {
        application = std::make_unique<QCoreApplication>(argumentCount, argumentVector);
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    translation.Load(QStringLiteral("inst"), QLocale());
}

StartupTranslation::~StartupTranslation() = default;

} // namespace BramoInstaller::InstallClient

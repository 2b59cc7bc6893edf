#include "installer/operations/InstallProgressBase.h"

namespace BramoInstaller::InstallClient {

InstallProgressBase::InstallProgressBase(const QString& text) : text(text) {}

QString InstallProgressBase::GetText() const
{
    return text;
}

int InstallProgressBase::GetProgress() const
{
    return percent;
}

void InstallProgressBase::SetProgress(int value)
{
    percent = value;
}

} // namespace BramoInstaller::InstallClient

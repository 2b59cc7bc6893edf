#pragma once

#include "installer/operations/IInstallProgressInfo.h"

namespace BramoInstaller::InstallClient {

/// A fixed text with a percentage that starts at 0 and that the executor sets.
class InstallProgressBase : public IInstallProgressInfo
{
public:
    explicit InstallProgressBase(const QString& text);

    QString GetText() const override;
    int GetProgress() const override;
    void SetProgress(int value);

private:
    QString text;
    int percent = 0;
};

} // namespace BramoInstaller::InstallClient

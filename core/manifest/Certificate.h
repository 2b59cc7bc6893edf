#pragma once

#include <QList>
#include <QString>

namespace BramoInstaller::DataModel {

/// The certificate files that come with something the engines run or install (custom actions, custom
/// prerequisites, searchers, VSIX packages); the engine installs them into the system stores first.
class Certificate
{
public:
    Certificate() = default;
    Certificate(const Certificate& other) = default;
    Certificate(Certificate&& other) = default;
    Certificate& operator=(const Certificate& other) = default;
    Certificate& operator=(Certificate&& other) = default;
    virtual ~Certificate();

    /// In the order they were added; a repeated name is listed again.
    virtual QList<QString> GetCertificateFileNames() const;

protected:
    virtual void PushBackCertificateFileName(const QString& fileName);

private:
    QList<QString> certificateFileNames;
};

} // namespace BramoInstaller::DataModel

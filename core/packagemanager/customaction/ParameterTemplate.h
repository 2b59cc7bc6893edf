#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::PackageManagerCommon {

/// One parameter of a signed custom-action record as a pattern: its literal text must stand as it is,
/// each "[name]" marker may have become any text, except "[Payload]", which can only have become the
/// payload folder. The complete-session run uses it to accept the parameters an earlier run resolved
/// only where that run could have produced them from this record.
class ParameterTemplate
{
public:
    /// An empty payload folder leaves "[Payload]" as free as any other name.
    ParameterTemplate(const QString& text, const QString& payloadFolder);

    /// Whether resolving the template can have given the value.
    bool Admits(const QString& value) const;

    /// Whether every value is admitted by the template at its place, with as many values as templates.
    static bool AdmitsAll(const QStringList& templates, const QStringList& values,
                          const QString& payloadFolder);

private:
    // The literal pieces, split at every free marker: a value must start with the first, end with the last
    // and hold the others in order between them.
    QStringList pieces;
};

} // namespace BramoInstaller::PackageManagerCommon

#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace BramoInstaller::MetaVariables {

class MetaVariablesManager;

/// One resolution of "[name]" markers against an environment. Each variable's value is resolved once, in
/// a scope of its own, and the finished text is inserted; inserted text is never scanned again, so a text
/// resolves in time linear in its length plus the lengths of the values it uses. A name met again while its
/// own value is being resolved is a loop.
class NameResolver
{
public:
    explicit NameResolver(MetaVariablesManager& environment);

    /// False (with warnings logged) when a name is unknown or loops; output is then left as it was.
    bool Resolve(const QString& text, QString& output);

    /// Where one "[name]" marker stands in a text: the positions of its '[' and its ']'.
    struct Marker
    {
        qsizetype begin = -1;
        qsizetype end = -1;
    };
    /// The markers of the text, left to right, exactly as Resolve finds them.
    static QList<Marker> FindMarkers(const QString& text);

private:
    bool ResolveName(const QString& name, QString& output);

    MetaVariablesManager& environment;
    QHash<QString, QString> resolvedValues;
    QSet<QString> namesInProgress;
};

} // namespace BramoInstaller::MetaVariables

#pragma once

#include "core/installclient/Index.h"
#include "core/manifest/Display.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace BramoInstaller::InstallClient {

/// What the wizard shows of one component: display-ready copies of its manifest texts in the current
/// language, its inclusive sizes and the components it depends on. The engine creates these for the active
/// product and holds them through std::shared_ptr; QML only borrows them and never deletes one.
class ComponentUIModel : public QObject
{
    Q_OBJECT

public:
    explicit ComponentUIModel(QObject* parent = nullptr);
    ComponentUIModel(const Index& index, const DataModel::Display& display, bool mutuallyExclusive,
                     QObject* parent = nullptr);

    Q_INVOKABLE QString GetName() const { return name; }
    Q_INVOKABLE QString GetVersion() const { return localizedVersion; }
    Q_INVOKABLE QString GetInclusiveInstalledSize() const;
    Q_INVOKABLE QString GetInclusiveDownloadedSize() const;
    /// The size a card or entry shows: what deselecting the component takes off the totals the page shows,
    /// the download size alone for an offline package, else the installation size and, when something
    /// is to be downloaded for it, the download size after it.
    Q_INVOKABLE QString GetInclusiveSizeText(bool downloadOnly) const;
    Q_INVOKABLE QString GetHtmlDescription() const { return htmlDescription; }
    /// The whats-included title, or the name when the manifest gives none.
    Q_INVOKABLE QString GetWhatsIncludedTitle() const;
    /// The component's object id, as operation lists name it.
    Q_INVOKABLE QString StringIndex() const;
    Q_INVOKABLE bool IsMutuallyExclusive() const { return mutuallyExclusive; }

    Index GetIndex() const { return index; }
    /// Same id, version and language.
    bool operator==(const ComponentUIModel& other) const { return index == other.index; }
    bool operator!=(const ComponentUIModel& other) const { return !(*this == other); }

    void SetInclusiveSizes(qint64 downloadSize, qint64 installationSize);
    qint64 GetInclusiveInstalledBytes() const { return inclusiveInstalledSize; }
    qint64 GetInclusiveDownloadedBytes() const { return inclusiveDownloadedSize; }

    /// Type 0 recommended, 1 required, 2 optional (the graph's dependency types); any other type is logged
    /// and ignored.
    void AddDependency(std::shared_ptr<ComponentUIModel> dependency, int type);
    /// The list of that type; empty for an unknown type.
    QList<std::shared_ptr<ComponentUIModel>> GetDependencies(int type) const;

private:
    Index index;
    QString name;
    QString localizedVersion;
    QString whatsIncludedTitle;
    QString htmlDescription;
    qint64 inclusiveInstalledSize = 0;
    qint64 inclusiveDownloadedSize = 0;
    bool mutuallyExclusive = false;
    QList<std::shared_ptr<ComponentUIModel>> recommended;
    QList<std::shared_ptr<ComponentUIModel>> required;
    QList<std::shared_ptr<ComponentUIModel>> optional;
};

} // namespace BramoInstaller::InstallClient

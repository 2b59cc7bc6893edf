#pragma once

#include "core/installclient/Index.h"

#include <QMap>
#include <QSortFilterProxyModel>

namespace BramoInstaller::InstallClient::UI {

/// The dashboard's cards: one row per installed product (its chosen version, by default the highest),
/// the most recently installed product first, then by name.
class InstalledProductsFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int installedProductsCount READ GetInstalledProductsCount NOTIFY installedProductsCountChanged)

public:
    explicit InstalledProductsFilterModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Shows the installed version whose text is the argument on that row's card; false when the row has
    /// no product or its version lists disagree.
    Q_INVOKABLE bool SetVersion(int rowIndex, const QString& version);
    void SetMostRecentlyInstalled(const Index& product);
    int GetInstalledProductsCount() const { return rowCount(); }

Q_SIGNALS:
    void installedProductsCountChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private Q_SLOTS:
    void onSourceModelReset();

private:
    QMap<QString, Core::Version> chosenVersions;
    Index mostRecentlyInstalled;
};

} // namespace BramoInstaller::InstallClient::UI

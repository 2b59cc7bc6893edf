#pragma once

#include "core/installclient/Index.h"

#include <QAbstractListModel>
#include <QList>

#include <memory>

namespace BramoInstaller::InstallClient {
class ComponentUIModel;
class IInstaller;
} // namespace BramoInstaller::InstallClient

namespace BramoInstaller::InstallClient::UI {

/// One row per visible component of the active product. The engine's answers about each component
/// (selected, installed here, disabled, top-level) are cached per row: they are asked once when the rows
/// are loaded and again whenever the engine reports a change that can alter them (the presenter connects
/// every such signal: selection, folder, run progress and end, installed products, mode, product reload,
/// IDE choices), never while a view reads the model, so painting a page never waits on the engine.
class ComponentsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles
    {
        NameRole = Qt::UserRole + 1,
        HtmlDescriptionRole = Qt::UserRole + 3,
        RequiredDependenciesRole = Qt::UserRole + 4,
        RecommendedDependenciesRole = Qt::UserRole + 5,
        OptionalDependenciesRole = Qt::UserRole + 6,
        IsSelectedRole = Qt::UserRole + 7,
        ComponentRole = Qt::UserRole + 8,
        IsInstalledRole = Qt::UserRole + 9,
        IsDisabledRole = Qt::UserRole + 10,
        IsTopLevelRole = Qt::UserRole + 11,
        IsTopLevelByRequiredRole = Qt::UserRole + 12,
        ComponentVersionRole = Qt::UserRole + 13,
        InstalledSizeRole = Qt::UserRole + 14,
        OperationPositionRole = Qt::UserRole + 15, // the selection filter's
        IsBeingInstalledRole = Qt::UserRole + 16,  // the selection filter's
        DownloadedSizeRole = Qt::UserRole + 17,
        IsMutuallyExclusiveRole = Qt::UserRole + 18,
        WhatsIncludedTitleRole = Qt::UserRole + 205,
    };

    /// The installer is not owned and must outlive the model.
    explicit ComponentsModel(IInstaller* installer, QObject* parent = nullptr);
    ~ComponentsModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    /// The rows are the engine's: writing is refused and logged.
    Q_INVOKABLE bool setData(const QModelIndex& index, const QVariant& value,
                             int role = Qt::EditRole) override;

    /// Null, after a warning, when no row holds that component.
    ComponentUIModel* FindComponent(const Index& index) const;
    /// Empty when the row is out of range.
    std::shared_ptr<ComponentUIModel> GetComponent(int row) const;
    /// The first row with the same id, version and language; -1 when none or for null.
    int IndexOf(const ComponentUIModel* component) const;

    /// Same component objects in the same order.
    bool operator==(const ComponentsModel& other) const { return rows == other.rows; }

public Q_SLOTS:
    void Reset(const QList<std::shared_ptr<BramoInstaller::InstallClient::ComponentUIModel>>& newSource);
    /// Asks the engine again about every row and reports the selection role, with any other state role
    /// whose answer changed.
    void OnSelectionChanged();
    void OnSizesChanged();
    /// Asks the engine again about every row after any other engine change (a run that installs or removes
    /// the components, a reload, an IDE choice) and reports the roles whose answers changed.
    void OnInstalledStatesChanged();

private:
    struct RowState
    {
        bool selected = false;
        bool installed = false;
        bool disabled = false;
        bool topLevel = false;
        bool topLevelByRequired = false;
    };

    RowState AskEngine(ComponentUIModel* component) const;
    /// Asks the engine again about every row; the state roles whose answer changed for any row.
    QList<int> RefreshStates();
    void EmitForAllRows(const QList<int>& roles);

    IInstaller* installer;
    QList<std::shared_ptr<ComponentUIModel>> rows;
    QList<RowState> states;
};

} // namespace BramoInstaller::InstallClient::UI

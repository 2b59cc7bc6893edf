/*
 * Serves the components to views from two parallel lists: the component objects and the engine's
 * last answers about each. Reset fills both, the change slots ask the engine again through
 * RefreshStates and then announce the affected roles, and data only reads what is stored. Row n of
 * one list must always belong to row n of the other, so whatever changes the rows has to rebuild
 * the states with them. Texts and sizes are not cached here but read from the component each time.
 */
#include "installer/models/ComponentsModel.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "installer/engine/IInstaller.h"
#include "installer/models/ComponentUIModel.h"

namespace BramoInstaller::InstallClient::UI {

namespace {

// Hands out plain QObject pointers, a list type QML can read. They are borrowed: the component's
// own dependency lists keep the objects alive.
QVariant Dependencies(const ComponentUIModel& component, DataModel::DependencyType type)
{
    QList<QObject*> objects;
    for (const auto& dependency : component.GetDependencies(static_cast<int>(type))) {
        objects.append(dependency.get());
    }
    return QVariant::fromValue(objects);
}

} // namespace

ComponentsModel::ComponentsModel(IInstaller* installer, QObject* parent)
    : QAbstractListModel(parent), installer(installer)
{
}

ComponentsModel::~ComponentsModel() = default;

void ComponentsModel::Reset(const QList<std::shared_ptr<ComponentUIModel>>& newSource)
{
    beginResetModel();
    // Rows and states are both replaced between the begin and end calls, so views that read again
    // after the reset find matching lists.
    rows = newSource;
    states.clear();
    for (const auto& component : rows) {
        // A null component also gets an entry, with every flag false; skipping it would shift the
        // states of all later rows.
        states.append(AskEngine(component.get()));
    }
    endResetModel();
}

ComponentsModel::RowState ComponentsModel::AskEngine(ComponentUIModel* component) const
{
    RowState state;
    if (!installer || !component) {
        return state;
    }
    // The engine refuses when its graph and these rows are out of step (a product change on its way);
    // the row then reads as not selected, not installed, enabled and not top-level until the next reload.
    try {
        using DataModel::DependencyType;
        // A refusal part-way keeps the answers already stored and leaves the remaining flags at
        // false.
        state.selected = installer->IsComponentSelected(component);
        state.installed = installer->IsComponentInstalledToCurrentDir(component);
        state.disabled = installer->IsComponentDisabled(component);
        state.topLevel = installer->IsTopLevelComponent(
            component, {DependencyType::Required, DependencyType::Recommended, DependencyType::Optional});
        state.topLevelByRequired = installer->IsTopLevelComponent(component, {DependencyType::Required});
    } catch (const Core::CoreException& e) {
        Core::LogWarning(QStringLiteral("Cannot get the state of component '%1' from the installer: %2")
                             .arg(component->StringIndex(), e.GetMessage()));
    }
    return state;
}

// Compares each fresh answer with the cached one before overwriting it. The flags gather over all
// rows: if only row 2 of 5 became installed, the result is just IsInstalledRole, with no record of
// which row changed.
QList<int> ComponentsModel::RefreshStates()
{
    bool selectedChanged = false, installedChanged = false, disabledChanged = false, topLevelChanged = false,
         byRequiredChanged = false;
    for (int row = 0; row < rows.size(); ++row) {
        const RowState fresh = AskEngine(rows.at(row).get());
        RowState& cached = states[row];
        selectedChanged |= fresh.selected != cached.selected;
        installedChanged |= fresh.installed != cached.installed;
        disabledChanged |= fresh.disabled != cached.disabled;
        topLevelChanged |= fresh.topLevel != cached.topLevel;
        byRequiredChanged |= fresh.topLevelByRequired != cached.topLevelByRequired;
        cached = fresh;
    }
    QList<int> roles;
    const auto add = [&roles](bool changed, int role) {
        if (changed) {
            roles << role;
        }
    };
    add(selectedChanged, IsSelectedRole);
    add(installedChanged, IsInstalledRole);
    add(disabledChanged, IsDisabledRole);
    add(topLevelChanged, IsTopLevelRole);
    add(byRequiredChanged, IsTopLevelByRequiredRole);
    return roles;
}

void ComponentsModel::OnSelectionChanged()
{
    QList<int> roles = RefreshStates();
    // The selection role is reported even when no cached answer differs, so views read it again
    // after every selection signal; the check keeps it from being listed twice.
    if (!roles.contains(IsSelectedRole)) {
        roles.prepend(IsSelectedRole);
    }
    EmitForAllRows(roles);
}

void ComponentsModel::OnInstalledStatesChanged()
{
    const QList<int> roles = RefreshStates();
    // Qt takes an empty role list in dataChanged to mean that every role may have changed, so when
    // nothing differs the signal has to be left out altogether.
    if (!roles.isEmpty()) {
        EmitForAllRows(roles);
    }
}

void ComponentsModel::OnSizesChanged()
{
    // Sizes live in the components, not in the cached states, so there is nothing to ask the
    // engine; views only need to be told to read again.
    EmitForAllRows({InstalledSizeRole, DownloadedSizeRole});
}

void ComponentsModel::EmitForAllRows(const QList<int>& roles)
{
    // An empty model has no row to name.
    if (!rows.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(static_cast<int>(rows.size()) - 1), roles);
    }
}

int ComponentsModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

QVariant ComponentsModel::data(const QModelIndex& index, int role) const
{
    // Besides a bad index this covers a row that holds a null pointer, so the dereference below is
    // reached only with a component.
    if (!index.isValid() || index.row() < 0 || index.row() >= rows.size() || !rows.at(index.row())) {
        return {};
    }
    const ComponentUIModel& component = *rows.at(index.row());
    const RowState& state = states.at(index.row());
    switch (role) {
    case NameRole:
        return component.GetName();
    case HtmlDescriptionRole:
        return component.GetHtmlDescription();
    case RequiredDependenciesRole:
        return Dependencies(component, DataModel::DependencyType::Required);
    case RecommendedDependenciesRole:
        return Dependencies(component, DataModel::DependencyType::Recommended);
    case OptionalDependenciesRole:
        return Dependencies(component, DataModel::DependencyType::Optional);
    case IsSelectedRole:
        return state.selected;
    case ComponentRole:
        // The variant holds exactly a ComponentUIModel pointer, the type that FindComponent and
        // ComponentsLevelFilterModel ask back with value(); storing another type would make them
        // read null.
        return QVariant::fromValue(rows.at(index.row()).get());
    case IsInstalledRole:
        return state.installed;
    case IsDisabledRole:
        return state.disabled;
    case IsTopLevelRole:
        return state.topLevel;
    case IsTopLevelByRequiredRole:
        return state.topLevelByRequired;
    case ComponentVersionRole:
        return component.GetVersion();
    case InstalledSizeRole:
        return component.GetInclusiveInstalledSize();
    case DownloadedSizeRole:
        return component.GetInclusiveDownloadedSize();
    case IsMutuallyExclusiveRole:
        return component.IsMutuallyExclusive();
    case WhatsIncludedTitleRole:
        return component.GetWhatsIncludedTitle();
    // Also reached by OperationPositionRole and IsBeingInstalledRole, which are declared in the
    // enum but not answered by this model, and by standard roles such as Qt::DisplayRole.
    default:
        return {};
    }
}

// These names are what QML delegates bind to, so renaming one breaks the bindings that use it.
// Roles without an entry, such as ComponentRole, are read by number through data.
QHash<int, QByteArray> ComponentsModel::roleNames() const
{
    return {{NameRole, QByteArrayLiteral("Name")},
            {HtmlDescriptionRole, QByteArrayLiteral("HtmlDescription")},
            {RequiredDependenciesRole, QByteArrayLiteral("RequiredDependencies")},
            {RecommendedDependenciesRole, QByteArrayLiteral("RecommendedDependencies")},
            {OptionalDependenciesRole, QByteArrayLiteral("OptionalDependencies")},
            {IsSelectedRole, QByteArrayLiteral("IsSelected")},
            {ComponentVersionRole, QByteArrayLiteral("ComponentVersion")},
            {WhatsIncludedTitleRole, QByteArrayLiteral("ComponentWhatsIncludedTitle")}};
}

bool ComponentsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Core::LogErrorFormatted(QStringLiteral("Logic error: Data is set through ComponentsModel (role {})"),
                            role);
    // The base implementation changes nothing and returns false, which is how the caller learns of
    // the refusal.
    return QAbstractListModel::setData(index, value, role);
}

// Matches by id, version and language. The returned pointer is borrowed and stays valid only while
// a shared pointer, such as the one in rows, holds the component.
ComponentUIModel* ComponentsModel::FindComponent(const Index& wanted) const
{
    for (int row = 0; row < rows.size(); ++row) {
        // A null row comes back from data as an empty variant, which converts to a null pointer
        // and is skipped with a warning.
        auto* component = data(index(row), ComponentRole).value<ComponentUIModel*>();
        if (!component) {
            Core::LogWarning(QStringLiteral("Empty component row=%1 in components model").arg(row));
            continue;
        }
        if (component->GetIndex() == wanted) {
            return component;
        }
    }
    Core::LogWarning(QStringLiteral("Cannot find component '%1,%2,%3' in components model")
                         .arg(wanted.id, wanted.version.ToString(), wanted.language));
    return nullptr;
}

// Shares ownership, so the component outlives a later Reset for as long as the caller keeps the
// result. A row that holds null also gives an empty pointer.
std::shared_ptr<ComponentUIModel> ComponentsModel::GetComponent(int row) const
{
    return row >= 0 && row < rows.size() ? rows.at(row) : nullptr;
}

int ComponentsModel::IndexOf(const ComponentUIModel* component) const
{
    if (!component) {
        return -1;
    }
    for (int row = 0; row < rows.size(); ++row) {
        // Compares the objects' indexes, not their addresses, so a model object from an earlier
        // load still finds its row. Unlike FindComponent, a miss is not logged.
        if (rows.at(row) && *rows.at(row) == *component) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

} // namespace BramoInstaller::InstallClient::UI

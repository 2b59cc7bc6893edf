#pragma once

#include "installer/models/InstallerPage.h"

#include <QPointer>
#include <QSortFilterProxyModel>

namespace BramoInstaller::InstallClient::UI {

class StepsModel;

/// The step indicator's window of at most N steps around the current one, over a StepsModel; it also
/// forwards the navigation calls, so that QML talks to this model alone.
class StepsFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int CurrentStep READ GetCurrentStep NOTIFY currentStepChanged)

public:
    explicit StepsFilterModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE BramoInstaller::InstallClient::UI::InstallerPage GoNext();
    Q_INVOKABLE BramoInstaller::InstallClient::UI::InstallerPage GoBack();
    Q_INVOKABLE BramoInstaller::InstallClient::UI::InstallerPage GoCurrent();
    /// The state of the source step at that index of the full list, not a row of this model.
    Q_INVOKABLE BramoInstaller::InstallClient::UI::PageState GetPageState(int index);
    Q_INVOKABLE int GetFirstVisible() const { return firstVisible; }
    Q_INVOKABLE int CountAllSteps() const;
    Q_INVOKABLE void SetMaximumVisibleSteps(int maximum);

    /// -1 without a steps model as source.
    int GetCurrentStep() const;
    int GetLastVisible() const { return lastVisible; }

Q_SIGNALS:
    void currentStepChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private Q_SLOTS:
    void updateFilter();

private:
    void UpdateWindow();
    StepsModel* Steps() const;

    int maximumVisibleSteps = 0;
    int firstVisible = -1;
    int lastVisible = -1;
};

} // namespace BramoInstaller::InstallClient::UI

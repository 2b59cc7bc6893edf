#pragma once

#include "installer/models/TextToken.h"

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

#include <memory>

namespace BramoInstaller::InstallClient::UI {

/// Paragraphs of a restricted-HTML text, each a row of word and link tokens that a QML flow lays out.
class HtmlTextModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles
    {
        WordsRole = Qt::UserRole + 204,
    };

    explicit HtmlTextModel(QObject* parent = nullptr);

    /// Replaces the rows by one tokenised paragraph per text.
    void SetParagraphs(const QStringList& paragraphs);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<QList<std::shared_ptr<TextToken>>> paragraphs;
};

} // namespace BramoInstaller::InstallClient::UI

#pragma once

#include <QList>
#include <QString>

namespace BramoInstaller::DataModel {

/// The product tags that make a dependency apply.
class When
{
public:
    When() = default;

    QList<QString> GetProductTags() const { return productTags; }

protected:
    /// Tags of letters, digits, dot, underscore and hyphen; anything else throws LogicErrorException
    /// "Incorrect productTag format: <tag>". Repeats are kept.
    void PushBackProductTag(const QString& tag);

private:
    friend class Dependency;

    QList<QString> productTags;
};

} // namespace BramoInstaller::DataModel

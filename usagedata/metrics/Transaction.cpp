#include "metrics/Transaction.h"

#include "metrics/TextForm.h"

namespace BramoInstaller::Qarv {

namespace {

bool samePoints(const DataPoints& left, const DataPoints& right)
{
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i)
        if (left[i].value != right[i].value || left[i].attribs != right[i].attribs)
            return false;
    return true;
}

bool sameMetrics(const MetricMap& left, const MetricMap& right)
{
    if (left.size() != right.size())
        return false;
    for (auto l = left.begin(), r = right.begin(); l != left.end(); ++l, ++r)
        if (l->first != r->first || !samePoints(l->second, r->second))
            return false;
    return true;
}

} // namespace

Transaction::Transaction(Transaction&& other) noexcept
{
    *this = std::move(other);
}

Transaction& Transaction::operator=(Transaction&& other) noexcept
{
    if (this != &other) {
        attribs = std::move(other.attribs);
        metrics = std::move(other.metrics);
        other.attribs.clear();
        other.metrics.clear();
    }
    return *this;
}

DataPoints& Transaction::add_metric(const std::string& name, const DataPoints& points)
{
    DataPoints& stored = metrics[name];
    if (&stored != &points)
        stored = points;
    return stored;
}

Transaction& add_synthetic(Transactions& transactions, const std::string& service_name)
{
    Transaction& added = transactions.emplace_back();
    added.attribs = {{"service.name", service_name},
                     {"telemetry.sdk.language", std::string("cpp")},
                     {"telemetry.sdk.name", std::string("opentelemetry")},
                     {"telemetry.sdk.version", std::string("1.10.0")}};
    return added;
}

std::ostream& operator<<(std::ostream& out, const MetricMap& metrics)
{
    return writeContainer(out, metrics, '{', '}', [&out](const auto& entry) {
        out << tab() << entry.first << ":" << '\n' << entry.second;
    });
}

std::ostream& operator<<(std::ostream& out, const Transaction& transaction)
{
    out << tab() << "{" << '\n';
    inc_tab();
    out << tab() << "attribs:" << '\n' << transaction.attribs << '\n';
    out << tab() << "metrics:" << '\n' << transaction.metrics << '\n';
    dec_tab();
    return out << tab() << "}";
}

std::ostream& operator<<(std::ostream& out, const Transactions& transactions)
{
    return writeContainer(out, transactions, '[', ']', [&out](const Transaction& each) { out << each; });
}

bool operator==(const Transactions& left, const Transactions& right)
{
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i)
        if (left[i].attribs != right[i].attribs || !sameMetrics(left[i].metrics, right[i].metrics))
            return false;
    return true;
}

} // namespace BramoInstaller::Qarv

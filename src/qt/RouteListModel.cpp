#include "qt/RouteListModel.h"

#include "core/form/WindowDefinition.h"
#include "core/routes/EntryMemory.h"
#include "qt/QtText.h"

#include <algorithm>

namespace kelvaro {

namespace {

constexpr qint64 shortestBatchIntervalMs = 50;
// A batch's layout costs about 0.15 microseconds per row; one batch per
// microsecond per row keeps that below a sixth of the time the list fills.
constexpr qint64 rowsPerBatchIntervalMs = 1000;

} // namespace

RouteListModel::RouteListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    batchTimer_.setSingleShot(true);
    connect(&batchTimer_, &QTimer::timeout, this, &RouteListModel::showPending);
    sinceLastBatch_.start();
}

int RouteListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownCount_;
}

// The tooltip is the row's text too, which the view wraps and fits to the
// screen: the row under the pointer can be read where the list is too
// narrow for it.
QVariant RouteListModel::data(const QModelIndex& index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !index.isValid()
        || index.row() >= shownCount_) {
        return {};
    }
    const Text& entry = entries_[static_cast<std::size_t>(index.row())].text;
    if (entry.size() <= longestShownEntry) {
        return toQString(entry);
    }
    return QString::fromUtf16(entry.data(), static_cast<qsizetype>(longestShownEntry))
        + QString::fromUtf16(entryCut.data(), static_cast<qsizetype>(entryCut.size()));
}

void RouteListModel::clear()
{
    batchTimer_.stop();
    beginResetModel();
    releaseEntries(entries_);
    shownCount_ = 0;
    longestRow_ = 0;
    longestSize_ = 0;
    endResetModel();
}

void RouteListModel::append(ListEntry entry)
{
    entries_.push_back(std::move(entry));
    if (!batchTimer_.isActive()) {
        batchTimer_.start(
            static_cast<int>(std::max<qint64>(0, batchIntervalMs() - sinceLastBatch_.elapsed())));
    }
}

void RouteListModel::showPending()
{
    batchTimer_.stop();
    const auto total = static_cast<int>(entries_.size());
    for (int row = shownCount_; row < total; ++row) {
        if (entries_[static_cast<std::size_t>(row)].text.size() > longestSize_) {
            longestSize_ = entries_[static_cast<std::size_t>(row)].text.size();
            longestRow_ = row;
        }
    }
    if (total > shownCount_) {
        beginInsertRows({}, shownCount_, total - 1);
        shownCount_ = total;
        endInsertRows();
    }
    sinceLastBatch_.start();
}

qint64 RouteListModel::batchIntervalMs() const
{
    return std::max(shortestBatchIntervalMs, shownCount_ / rowsPerBatchIntervalMs);
}

} // namespace kelvaro

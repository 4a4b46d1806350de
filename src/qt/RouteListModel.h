#pragma once

#include "core/routes/ListEntry.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <vector>

namespace kelvaro {

// The entries of the route list. Appends are kept aside and shown in batches: each
// batch makes the view lay out all its rows, so batches get rarer as the list
// grows and the cost of filling it stays linear in its length. The entries
// are kept as they come, and only the characters a row shows are copied: an
// entry of many megabytes is appended at the cost of a short one.
class RouteListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit RouteListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Gives the memory of a long list back to the system.
    void clear();
    // An entry that finds no memory leaves the list as it was.
    void append(ListEntry entry);
    // Every entry, shown or still kept aside.
    qsizetype entryCount() const
    {
        return static_cast<qsizetype>(entries_.size());
    }
    const ListEntry& entry(qsizetype index) const
    {
        return entries_[static_cast<std::size_t>(index)];
    }
    // Shows every entry kept aside now.
    void showPending();
    // The shown row with the most characters: the rows are as wide as it.
    int longestRow() const
    {
        return longestRow_;
    }

private:
    qint64 batchIntervalMs() const;

    std::vector<ListEntry> entries_;
    int shownCount_ = 0;
    int longestRow_ = 0;
    std::size_t longestSize_ = 0;
    QTimer batchTimer_;
    QElapsedTimer sinceLastBatch_;
};

} // namespace kelvaro

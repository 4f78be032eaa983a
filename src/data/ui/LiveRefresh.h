#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <memory>

class OtherChangesWatch;
class Table;

// Shows in an open window what other workstations save, without a Refresh: when the rows of any
// of the window's tables changed elsewhere (the main table and every detail that follows it, in
// whichever database), those tables read them again and stay on their current records. Changes
// that arrive together are shown by one refresh. While a record of any of the window's tables is
// being inserted or edited nothing is read again, so neither that record nor the master it
// belongs to moves; the changes show once it is saved or cancelled (a save that meets another's
// change, its master's delete among them, is refused at post).
class LiveRefresh : public QObject {
    Q_OBJECT
public:
    LiveRefresh(Table &table, QObject *parent);
    ~LiveRefresh() override;

    // Changes arrived while a record was being inserted or edited, and wait until it is saved or
    // cancelled.
    bool isHoldingChanges() const { return m_holding; }

    // How long a change waits for the ones that come with it.
    static constexpr int kGatherMs = 50;

private:
    void watch(Table &table);
    void tableChanged(const QString &name);
    void showChanges();
    bool anyEditing() const;
    bool anyInTransaction() const;

    QList<QPointer<Table>> m_tables;                              // masters before their details
    QHash<QString, std::shared_ptr<OtherChangesWatch>> m_watches; // by connection name
    QSet<QString> m_changed;                                      // table names not yet shown
    QTimer m_gather;
    bool m_holding = false;
};

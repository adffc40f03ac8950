#pragma once

#include "Character.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>

#include <functional>
#include <optional>

// The parts of a character the Character window shows as lists and tables, each a model the
// player edits in place (typing, or F2, as in any item view). A model edits the list it is
// shown (show()), found afresh at each use: the character's lists are shared with the copies
// the store is keeping, so a list moves in memory whenever it is changed. The window owns the
// character and keeps it (edited()). A change the rules refuse leaves the list as it was and
// says why (refused()); a change the rules bend (what is left of a pool lowered with its size)
// is made and said.

// What the models share: the list they are shown, its rows, and taking one of them out.
template <typename Item, typename Model> class SheetList : public Model {
public:
    using Model::Model;

    // The list shown and edited; none shows an empty one.
    void show(std::function<QList<Item>*()> list) {
        this->beginResetModel();
        m_list = std::move(list);
        this->endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !list() ? 0 : static_cast<int>(list()->size());
    }

protected:
    QList<Item>* list() const { return m_list ? m_list() : nullptr; }
    // The item of a valid index of the list, or none.
    Item* at(const QModelIndex& index) const {
        QList<Item>* items = list();
        return items && index.isValid() && index.row() < items->size() ? &(*items)[index.row()]
                                                                       : nullptr;
    }
    // Takes the row out; whether there was one.
    bool takeRow(int row) {
        if (!list() || row < 0 || row >= list()->size()) {
            return false;
        }
        this->beginRemoveRows({}, row, row);
        list()->removeAt(row);
        this->endRemoveRows();
        return true;
    }
    // Appends an item as a new row.
    void appendRow(Item item) {
        const int row = static_cast<int>(list()->size());
        this->beginInsertRows({}, row, row);
        list()->append(std::move(item));
        this->endInsertRows();
    }

private:
    std::function<QList<Item>*()> m_list;
};

// The modifiers of a test, or the standing ones of a character: the reason, ticked while it
// counts, and the value.
class ModifierModel : public SheetList<Modifier, QAbstractTableModel> {
    Q_OBJECT

public:
    enum Column { Reason, Value, Columns };

    explicit ModifierModel(QObject* parent = nullptr);

    // Adds a modifier at the end; why not, when refused.
    std::optional<QString> add(const QString& reason, int value);
    void remove(int row);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // "+2", "−2".
    static QString signedNumber(int value);

signals:
    // The player changed a modifier: ticked it, renamed it or changed its value.
    void edited();
    void refused(const QString& why);
    // A name that was cleaned as it was kept: said as it happened.
    void told(const QString& what);

private:
};

// A character's pools: the name, the size, what is left, and whether New Turn refreshes it.
class PoolModel : public SheetList<Pool, QAbstractTableModel> {
    Q_OBJECT

public:
    enum Column { Name, Size, Left, EveryTurn, Columns };

    explicit PoolModel(QObject* parent = nullptr);

    // Adds a pool at the end, full; why not, when refused.
    std::optional<QString> add(const QString& name, int size, bool perTurn, Pool::Kind kind);
    void remove(int row);
    // What is left of every pool changed (a roll spent some, a new turn refreshed them).
    void refresh();
    // Why a new pool could not take this name; nothing if it can.
    std::optional<QString> nameRefusal(const QString& typed) const;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void edited();
    void refused(const QString& why);
    // A change that was made, and bent by the rules (a name cleaned, what is left lowered):
    // said as it happened.
    void told(const QString& what);

private:
    std::optional<QString> nameRefused(const QString& name, int except) const;
};

// A character's named tests, by name; their dice and targets are edited beside the list.
class TestListModel : public SheetList<NamedTest, QAbstractListModel> {
    Q_OBJECT

public:
    explicit TestListModel(QObject* parent = nullptr);

    // Adds a test at the end; why not, when refused.
    std::optional<QString> add(const QString& name);
    void remove(int row);

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void edited();
    void refused(const QString& why);
    void told(const QString& what);

private:
    std::optional<QString> nameRefused(const QString& name, int except) const;
};

#pragma once

#include <QDialog>

#include <functional>

class QDoubleSpinBox;
class QLineEdit;
class QSqlDatabase;

// "Stock -> Package Item Maintenance": the package an item goes into and its quantity there.
// In add mode the package is typed or picked; in modify mode only the quantity changes.
class TdlgPackageMain : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Modify };
    // What the package code names: its description, or nothing when it is no package; and
    // whether the item is in it already.
    using Describe = std::function<std::optional<QString>(const QString &code)>;
    using Linked = std::function<bool(const QString &code)>;
    // OK: stores the entry; false keeps the dialog open.
    using Store = std::function<bool(const QString &code, double qty)>;

    TdlgPackageMain(Mode mode, int quantityDecimals, Describe describe, Linked linked, Store store,
                    QWidget *parent = nullptr);

    // Modify mode: the package and the quantity it holds now.
    void setEntry(const QString &code, const QString &description, double qty);
    QLineEdit &code() const { return *m_code; }
    QDoubleSpinBox &quantity() const { return *m_quantity; }
    void setPicker(const std::function<QString()> &picker) { m_picker = picker; }

private:
    void codeLeft();
    void confirm();

    Mode m_mode;
    Describe m_describe;
    Linked m_linked;
    Store m_store;
    std::function<QString()> m_picker;
    QLineEdit *m_code;
    QLineEdit *m_description;
    QDoubleSpinBox *m_quantity;
};

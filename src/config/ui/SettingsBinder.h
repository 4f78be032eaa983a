#pragma once

#include <QHash>
#include <QVariant>

class QWidget;

// Binds every widget under a page that names a setting row in its dynamic property "setting":
// a QCheckBox is a flag; a QLineEdit or QSpinBox a text; a QComboBox a choice (its entry) or,
// for a text row, the code it shows; a QGroupBox of QRadioButtons a choice (the buttons in order).
class SettingsBinder {
public:
    void bind(QWidget *page);

    void show(const QHash<QString, QVariant> &values);
    QHash<QString, QVariant> values() const;

    QWidget *widget(const QString &key) const { return m_widgets.value(key); }

private:
    QHash<QString, QWidget *> m_widgets;
};

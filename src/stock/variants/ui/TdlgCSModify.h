#pragma once

#include <QDialog>

class QLineEdit;

// "Attribute & Size Modification": the name of one attribute or size to add.
class TdlgCSModify : public QDialog {
    Q_OBJECT
public:
    enum class Adding { Attribute, Size };

    explicit TdlgCSModify(Adding adding, QWidget *parent = nullptr);

    QString name() const;
    QLineEdit &nameEdit() const { return *m_name; }

private:
    QLineEdit *m_name;
};

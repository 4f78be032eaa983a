#pragma once

#include <QLineEdit>

// A box that turns whatever is typed into upper case, as codes and passwords are stored.
// A password box shows "*" for each character and takes no pasted text.
class UpperCaseLineEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class Echo { Plain, Masked };

    explicit UpperCaseLineEdit(int maxLength, Echo echo = Echo::Plain, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool masked() const { return echoMode() == QLineEdit::Password; }
};

#pragma once

#include <QDialog>

// "User Link Details": which functions of the chain's other programs a user with links may not
// enter.
class TdlgUserLinkDetail : public QDialog {
    Q_OBJECT
public:
    explicit TdlgUserLinkDetail(QWidget *parent = nullptr);
};

#pragma once

#include <QObject>

class QWidget;

// With ENTER_TO_TAB on, Enter in an entry field moves the focus on as Tab does.
class EnterAsTab : public QObject {
    Q_OBJECT
public:
    // Watches every entry field inside root; the filter is owned by root.
    static void install(QWidget *root);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

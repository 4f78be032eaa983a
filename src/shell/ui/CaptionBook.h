#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

// The main window's own captions, kept untranslated with the menus, actions and labels that show
// them, and shown again in the chosen language whenever the language changes.
class CaptionBook : public QObject {
    Q_OBJECT
public:
    // Watches `window` for the language change.
    explicit CaptionBook(QWidget &window);

    // `target` is a QAction, QMenu or QLabel; `text` a QT_TRANSLATE_NOOP of "TfrmSystem".
    template <typename Target> Target *track(Target *target, const char *text) {
        m_captions.append({target, text});
        show(m_captions.last());
        return target;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Caption {
        QPointer<QObject> target;
        const char *text;
    };

    static void show(const Caption &caption);

    QList<Caption> m_captions;
};

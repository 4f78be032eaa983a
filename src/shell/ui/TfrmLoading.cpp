/*
 * Shows a framed, borderless splash window centred on the primary screen and acts as a Progress
 * sink: start() sets the status text and the range, and step() moves the bar. Both run pending
 * events so that the window repaints while start-up keeps the thread busy.
 */
#include "shell/ui/TfrmLoading.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TfrmLoading::TfrmLoading(const QString &picturePath, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      m_status(new QLabel(QStringLiteral("...Loading..."), this)),
      m_progress(new QProgressBar(this)) {
    setWindowTitle(QStringLiteral("System Loading..."));
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto *layout = new QVBoxLayout(frame);

    auto *picture = new QLabel(frame);
    picture->setAlignment(Qt::AlignCenter);
    const QPixmap pixmap(picturePath);
    if (!pixmap.isNull()) {
        // Fitted within 360 by 200 with its proportions kept, so an 800 by 400 picture becomes 360
        // by 180.
        picture->setPixmap(pixmap.scaled(360, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        picture->setText(QStringLiteral("Quorvel POS Office"));
        QFont font = picture->font();
        font.setPointSize(font.pointSize() * 2);
        font.setBold(true);
        picture->setFont(font);
    }
    layout->addWidget(picture);
    m_status->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_status);
    m_progress->setTextVisible(false);
    layout->addWidget(m_progress);

    resize(420, 220);
    // Centring needs the size first, because rect() takes its value from the resize(420, 220)
    // above.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmLoading::start(const QString &status, qint64 total) {
    m_status->setText(status);
    m_progress->setRange(0, int(total));
    m_progress->setValue(0);
    // Without this the new text and range would not show until start-up returns to the event loop.
    QApplication::processEvents();
}

bool TfrmLoading::step(qint64 done) {
    m_progress->setValue(int(done));
    QApplication::processEvents();
    // Always true, so this window never stops a loading run.
    return true;
}

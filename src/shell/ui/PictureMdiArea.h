#pragma once

#include <QMdiArea>
#include <QPixmap>

// The multi-document area with the installation's picture centred behind the windows; the
// picture is hidden while a window is active.
class PictureMdiArea : public QMdiArea {
    Q_OBJECT
public:
    explicit PictureMdiArea(QWidget *parent = nullptr);
    ~PictureMdiArea() override;

    void setPicture(const QPixmap &picture);
    bool isPictureShown() const { return m_pictureShown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    bool m_pictureShown = true;
};

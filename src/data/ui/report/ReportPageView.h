#pragma once

#include <QImage>
#include <QWidget>

// One rendered page on a grey desk, with a shadow, as the preview and the designer show it.
class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);

    void setPage(const QImage &page);
    const QImage &page() const { return m_page; }

    QSize sizeHint() const override;

    static constexpr int kDeskMargin = 12;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_page;
};

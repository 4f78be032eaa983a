#pragma once

#include "data/report/ReportLayout.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class ReportDesignModel;

// The properties of what is selected in the designer: the page (paper, margins, report font),
// a band (height, group field and its repeating, sub-detail source) or an item (text, field or
// total, position and size, font, alignment, format, colours, picture). Every edit goes to the
// model, so it can be undone.
class ReportPropertyPanel : public QWidget {
    Q_OBJECT
public:
    // sources: the sub-detail sources the listing offers its sub bands and totals.
    ReportPropertyPanel(ReportDesignModel &model, const QStringList &fields,
                        QWidget *parent = nullptr, const QStringList &sources = {});

    // band -1: the page; item -1: the band.
    void showSelection(int band, int item);

private:
    QWidget *buildPageForm();
    QWidget *buildBandForm();
    QWidget *buildItemForm();
    void load();
    void loadPage();
    void loadBand(const ReportBand &band);
    void loadItem(const ReportItem &item);
    void editPage(const std::function<void(ReportPage &, ReportFont &)> &edit, const QString &what);
    void editBand(const std::function<void(ReportBand &)> &edit, const QString &what);
    void editItem(const std::function<void(ReportItem &)> &edit, const QString &what);
    QString mergeKey(const QString &what) const;
    QDoubleSpinBox *lengthBox(const QString &name);
    QComboBox *fontFamilyBox(const QString &name, const QString &inherited);
    void chooseColour(bool fill);
    void loadPicture();

    ReportDesignModel &m_model;
    QStringList m_fields;
    QStringList m_sources;
    int m_band = -1;
    int m_item = -1;
    bool m_loading = false;

    QStackedWidget *m_forms;
    // page
    QComboBox *m_paper;
    QComboBox *m_orientation;
    QDoubleSpinBox *m_margins[4];
    QComboBox *m_reportFont;
    QDoubleSpinBox *m_reportFontSize;
    // band
    QLabel *m_bandKind;
    QDoubleSpinBox *m_bandHeight;
    QComboBox *m_groupField;
    QCheckBox *m_repeat;
    QCheckBox *m_omitWhenBlank;
    QComboBox *m_bandSource;
    QFormLayout *m_bandLayout;
    // item
    QFormLayout *m_itemLayout;
    QLabel *m_itemKind;
    QLineEdit *m_text;
    QComboBox *m_field;
    QComboBox *m_aggregate;
    QComboBox *m_aggregateSource;
    QComboBox *m_system;
    QDoubleSpinBox *m_geometry[4];
    QComboBox *m_font;
    QDoubleSpinBox *m_fontSize;
    QCheckBox *m_bold;
    QCheckBox *m_italic;
    QCheckBox *m_underline;
    QComboBox *m_alignment;
    QCheckBox *m_wordWrap;
    QLineEdit *m_format;
    QPushButton *m_colour;
    QDoubleSpinBox *m_lineWidth;
    QPushButton *m_fill;
    QPushButton *m_noFill;
    QPushButton *m_picture;
};

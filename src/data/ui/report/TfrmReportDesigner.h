#pragma once

#include "data/report/ReportDesignModel.h"
#include "data/report/ReportRowSource.h"
#include "data/report/ReportValues.h"

#include <QDialog>

class Messages;
class QAction;
class QLabel;
class QScrollArea;
class QSpinBox;
class QTimer;
class ReportDesignCanvas;
class ReportPageView;
class ReportPropertyPanel;
class ReportRowSource;

// The report designer: the layout's bands and items on the left, the properties of what is
// selected on the right above a live preview of the layout on the real rows. Saves to the
// layout file it was opened on; undo and redo cover every change.
class TfrmReportDesigner : public QDialog {
    Q_OBJECT
public:
    // children: the sub-detail sources the listing offers its sub bands.
    TfrmReportDesigner(const ReportLayout &layout, const QString &file, ReportRowSource &rows,
                       const ReportValues &values, Messages &messages, QWidget *parent = nullptr,
                       const QList<ReportChildRows> &children = {});

    ReportDesignModel &model() { return m_model; }

    void done(int result) override;

private slots:
    void tlbSaveClick();
    void tlbDeleteClick();
    void refreshPreview();

private:
    bool save();
    void addItem(ReportItemKind kind);
    void addBand(ReportBandKind kind);
    void selectionChanged();
    void modelChanged();
    QMenu *bandMenu();
    int targetBand() const;

    ReportDesignModel m_model;
    QString m_file;
    ReportRowSource &m_rows;
    QList<ReportChildRows> m_children;
    ReportValues m_values;
    Messages &m_messages;
    QStringList m_fields;  // of the rows and of the sub-detail sources
    QStringList m_sources; // the sub-detail sources' names

    ReportDesignCanvas *m_canvas;
    ReportPropertyPanel *m_properties;
    ReportPageView *m_preview;
    QScrollArea *m_previewScroll;
    QSpinBox *m_previewPage;
    QLabel *m_previewStatus;
    QTimer *m_previewTimer;
    QAction *m_undo;
    QAction *m_redo;
    QAction *m_delete;
};

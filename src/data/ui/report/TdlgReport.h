#pragma once

#include "data/report/ListingDocument.h"
#include "data/report/ListingLayouts.h"
#include "data/report/ListingSettings.h"
#include "data/report/ListingUser.h"

#include <QDialog>

class ListingMaster;
class Messages;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
struct ReportLayout;
struct ReportValues;

// The listing dialog of a maintenance window: pick one of the document's layouts, preview or
// print it, or (with the SDESIG right) add, rename, choose the default and redesign layouts.
// Opened modally by the window's print button; the window's display stays frozen meanwhile.
class TdlgReport : public QDialog {
    Q_OBJECT
public:
    TdlgReport(const ListingDocument &document, ListingMaster &master,
               const ListingSettings &settings, const ListingUser &user, Messages &messages,
               QWidget *parent = nullptr);
    ~TdlgReport() override;

    void done(int result) override;

private slots:
    void bbtnNewClick();
    void bbtnRenameClick();
    void bbtnDefaultClick();
    void bbtnSaveClick();
    void bbtnCancelNameClick();
    void chkDesignerClick(bool checked);
    void bbtnPreviewClick();
    void bbtnPrintClick();

private:
    enum class Naming { None, New, Rename };
    enum class Output { Screen, Printer };

    void fillLayouts(int selected);
    void setNaming(Naming naming);
    void run(Output output);
    void openDesigner(const ReportLayout &layout, const QString &file, const ReportValues &values);
    void releaseMaster();

    ListingDocument m_document;
    ListingMaster &m_master;
    ListingSettings m_settings;
    ListingUser m_user;
    Messages &m_messages;
    ListingLayouts m_layouts;
    bool m_mayDesign;
    bool m_masterFrozen = false;
    Naming m_naming = Naming::None;

    QComboBox *m_documentChoice;
    QComboBox *m_layoutList;
    QLineEdit *m_layoutName;
    QPushButton *m_new;
    QPushButton *m_rename;
    QPushButton *m_default;
    QPushButton *m_save;
    QPushButton *m_cancelName;
    QPushButton *m_preview;
    QCheckBox *m_designer;
};

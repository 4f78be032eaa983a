/*
 * Implements the shared classification window. The constructor picks the master file by
 * classification, reads the default codes from Setup.ini in the host's program folder, hands them
 * and the user's linked codes to ClassificationRules, and builds the edit page. The first
 * showEvent then has the rules create any missing default rows.
 */
#include "masters/classification/ui/TfrmClassification.h"

#include "core/IniFile.h"
#include "data/ui/FileWindowHost.h"
#include "masters/classification/ClassificationMasters.h"
#include "ui_ClassificationEditPage.h"

#include <QDir>

TfrmClassification::TfrmClassification(Classification classification, FileWindowHost &host,
                                       QWidget *parent)
    : TfrmFileMain(ClassificationMasters::file(classification), host, parent) {
    // Read once: the window keeps the codes it was opened with.
    const IniFile setup(QDir(host.programFolder()).filePath(QStringLiteral("Setup.ini")));
    // Linked codes are looked up by this file's table name, so a user linked to only some brands
    // sees only those.
    m_rules = std::make_unique<ClassificationRules>(
        file(), ClassificationRules::readDefaults(setup, classification),
        host.linkFilter().codesOf(file().definition().tableName));
    setEditPage(createEditPage());
}

TfrmClassification::~TfrmClassification() = default;

// The fields are bound by the form's "field" properties; the forecast takes the running amount
// picture before it is bound.
QWidget *TfrmClassification::createEditPage() {
    auto *page = new QWidget;
    m_form = std::make_unique<Ui::ClassificationEditPage>();
    m_form->setupUi(page);
    showByAmountPicture(m_form->forecast);
    return page;
}

void TfrmClassification::showEvent(QShowEvent *event) {
    TfrmFileMain::showEvent(event);
    // The flag makes default-row creation run on the first show only, after the base class has
    // handled the event.
    if (!m_defaultsChecked) {
        m_defaultsChecked = true;
        m_rules->createDefaultRows();
    }
}

TfrmBrand::TfrmBrand(FileWindowHost &host, QWidget *parent)
    : TfrmClassification(Classification::Brand, host, parent) {}

TfrmCategory::TfrmCategory(FileWindowHost &host, QWidget *parent)
    : TfrmClassification(Classification::Category, host, parent) {}

TfrmGroup::TfrmGroup(FileWindowHost &host, QWidget *parent)
    : TfrmClassification(Classification::Group, host, parent) {}

TfrmDepartment::TfrmDepartment(FileWindowHost &host, QWidget *parent)
    : TfrmClassification(Classification::Department, host, parent) {}

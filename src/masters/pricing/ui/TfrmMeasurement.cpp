/*
 * Builds the measurement window around the measurement file and a links file owned by
 * MeasurementRules. One link navigator sits below the browse grid and another under the edit
 * page's fields, both on the same links file. Starting a link from either navigator switches to
 * the edit page with the cursor on the quantity.
 */
#include "masters/pricing/ui/TfrmMeasurement.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/RunningConfig.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/EditPageBinder.h"
#include "data/ui/FileWindowHost.h"
#include "masters/pricing/PricingMasters.h"
#include "ui_MeasurementEditPage.h"
#include "ui_MeasurementLinkFields.h"

#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString kLinkCaption = QStringLiteral("Measurement Link");

} // namespace

// The language file is read once here and lives only through the delegated constructor, where the
// definition and the rules take their grid titles from it.
TfrmMeasurement::TfrmMeasurement(FileWindowHost &host, QWidget *parent)
    : TfrmMeasurement(host, IniFile(host.languageFilePath()), parent) {}

TfrmMeasurement::TfrmMeasurement(FileWindowHost &host, const IniFile &languageFile, QWidget *parent)
    : TfrmFileMain(PricingMasters::measurement(languageFile), host, parent),
      m_rules(std::make_unique<MeasurementRules>(file(), host.runningConfig(), languageFile)),
      m_form(std::make_unique<Ui::MeasurementEditPage>()),
      m_linkFields(std::make_unique<Ui::MeasurementLinkFields>()) {
    // A links file that fails to open is reported, and the window is still built.
    if (!m_rules->open())
        host.messages().error(links().errorText());
    m_browseLinks = new DetailPanel(kLinkCaption, links());
    setBrowseFooter(m_browseLinks, 1);
    // createEditPage sets m_editLinks, so it must run before the loop below reads both panels.
    setEditPage(createEditPage());
    // A link is typed on the Edit page, whichever navigator started it.
    for (DetailPanel *panel : {m_browseLinks, m_editLinks}) {
        connect(panel, &DetailPanel::editingStarted, this, [this] {
            showEditPage();
            m_linkFields->quantity->setFocus();
        });
    }
}

// The panels show the links, which go with the rules before the base window's pages.
TfrmMeasurement::~TfrmMeasurement() {
    delete m_browseLinks;
    delete m_editLinks;
}

QWidget *TfrmMeasurement::createEditPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *details = new QWidget;
    m_form->setupUi(details);
    layout->addWidget(details);
    m_editLinks = new DetailPanel(kLinkCaption, links());
    auto *fields = new QWidget;
    m_linkFields->setupUi(fields);
    // The quantity field takes the running quantity picture. Its validator accepts "1,250.125" but
    // refuses "1.2345", and it is a child of the field, so it is freed with it.
    EditPageBinder::setPicture(m_linkFields->quantity,
                               host().runningConfig().pictures.quantity.picture);
    // Typed as "[-]*#[.[#][#][#]]": at most three decimals.
    m_linkFields->quantity->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-*[0-9,]*(\\.[0-9]{0,3})?")), m_linkFields->quantity));
    m_editLinks->setFields(fields);
    // The link panel takes the space left below the measurement fields.
    layout->addWidget(m_editLinks, 1);
    return page;
}
